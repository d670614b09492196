// PhysicsWorld: a scene's 2D physics (Box2D), in metres, with gravity (0, -9.81).
//
// Each fixed step: placements that code changed are brought into Box2D (bodies teleport,
// static colliders follow, reshaped colliders are rebuilt), the world steps, bodies'
// positions and rotations go back to their objects, and trigger overlaps are collected.
// After the step the trigger notifications are delivered (TriggerTracker).
//
// Contacts need at least one collider on a dynamic or kinematic body: two static
// colliders never touch, as walls inside a trigger area would otherwise report forever.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/core/tracked.h"
#include "engine/physics/collision_masks.h"
#include "engine/physics/trigger_tracker.h"

class b2World;
class b2Body;
class b2Shape;

namespace dl {

class Scene;
class SceneObject;
class Collider;
class PhysicsBody;

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr Vec2 kGravity{0, -9.81f};

  explicit PhysicsWorld(Scene& scene, const CollisionMasks& masks = allLayersCollide());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a scene, or null if it has none.
  static PhysicsWorld* of(const Scene* scene);

  void fixedStep(Scene& scene, float dt) override;
  void afterFixedStep(Scene& scene) override;

  // --- queries ---
  // Colliders (triggers included) on the mask's layers whose shape overlaps the circle
  // or the axis-aligned box, in registration order (the order they joined the world).
  // Touching counts as overlapping. Switched-off colliders and inactive objects are
  // never found. Queries see placements as of the last sync: every fixed step and the
  // first query of each frame sync; call syncPlacements() after moving something to
  // query it in the same frame.
  std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  std::vector<Collider*> overlapBoxAll(Vec2 centre, Vec2 size, LayerMask mask);
  // The first collider overlapping the box in registration order, or null.
  Collider* overlapBox(Vec2 centre, Vec2 size, LayerMask mask);
  void syncPlacements();

  bool layersCollide(int a, int b) const;
  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t colliderCount() const { return colliders_.size(); }
  // Every live collider, in registration order.
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  friend class PhysicsBody;
  friend class Collider;
  void add(PhysicsBody& body);
  void remove(PhysicsBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);

  void syncBody(PhysicsBody& body);
  void pushVelocity(PhysicsBody& body);
  void syncCollider(Collider& collider);
  void destroyFixture(Collider& collider);
  void applyMass(PhysicsBody& body);
  void rebuildJoint(PhysicsBody& body);
  void writeBack(PhysicsBody& body);
  void collectTriggerPairs();
  std::vector<Collider*> overlapAll(const b2Shape& shape, Vec2 centre, LayerMask mask, bool firstOnly);
  std::vector<Collider*> queryBox(Vec2 centre, Vec2 size, LayerMask mask, bool firstOnly);
  void indexBodyObjects();
  PhysicsBody* carrierOf(const Collider& collider) const;
  b2Body& ground();
  void report(const SceneObject& object, const char* problem);

  Scene& scene_;
  CollisionMasks masks_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  // Registration order, which is also the order Box2D objects are made in: the
  // simulation is the same for the same scene and the same inputs.
  std::vector<PhysicsBody*> bodies_;
  std::vector<Collider*> colliders_;
  // The objects that carry bodies, by address, for finding a collider's carrier.
  std::vector<std::pair<const SceneObject*, PhysicsBody*>> bodyObjects_;
  std::uint64_t nextSerial_ = 1;
  TriggerTracker triggers_;
  std::vector<Handle<SceneObject>> reported_;
  std::uint64_t syncedFrame_ = ~std::uint64_t{0};
  bool changed_ = true;
};

}  // namespace dl
