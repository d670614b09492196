/*
 * Registers the physics component types by name and adds a scene setup that gives a scene its
 * PhysicsWorld.
 */
#include "engine/physics/install_physics.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace dl {

void registerPhysicsTypes() {
  registerType<PhysicsBody>("PhysicsBody");
  registerType<CollisionBox>("CollisionBox");
  registerType<CollisionCircle>("CollisionCircle");
}

void installPhysics(EngineContext& context, const CollisionMasks& masks) {
  // The masks are captured by value, so the setup can run after the caller's matrix is gone.
  context.addSceneSetup([masks](Scene& scene) { scene.addSystem<PhysicsWorld>(scene, masks); });
}

}  // namespace dl
