// Putting physics into a game: component types for level data, and a world in every scene.
#pragma once

#include "engine/physics/collision_masks.h"

namespace dl {

class EngineContext;

// Registers PhysicsBody, CollisionBox and CollisionCircle (idempotent).
void registerPhysicsTypes();

// Every scene the context prepares from now on gets a PhysicsWorld with these masks.
void installPhysics(EngineContext& context, const CollisionMasks& masks);

}  // namespace dl
