// Colliders: the shapes of bodies, walls and trigger areas. A collider belongs to the
// nearest live PhysicsBody on its object or a parent; without one it is static and
// follows its object's placement (moved, rotated or scaled by code). Its layer is its
// object's layer. Switching it off (setEnabled(false)) takes it out of the world: it
// leaves every trigger and collides with nothing.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/fresh_on_copy.h"

class b2Body;
class b2Fixture;

namespace dl {

class PhysicsWorld;
class PhysicsBody;

// Thinner boxes and smaller circles are widened to this (metres): Box2D cannot build a
// shape below twice its linear slop, and a door squeezed to a sliver must still block.
inline constexpr float kMinColliderExtent = 0.01f;

// A 2D affine map: p -> (a*x + b*y + tx, c*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  friend bool operator==(const Affine2&, const Affine2&) = default;
};

// A collider's shape in the frame of the body that carries it.
struct ColliderShape {
  enum class Kind { Polygon, Circle };
  Kind kind = Kind::Polygon;
  // Polygon: convex, counter-clockwise for an unmirrored box; a bevelled box has eight.
  std::array<Vec2, 8> corners{};
  std::size_t cornerCount = 4;
  Vec2 centre;       // Circle
  float radius = 0;  // Circle
  // Equal within `tolerance` metres on every coordinate.
  bool near(const ColliderShape& other, float tolerance) const;
};

class Collider : public Component {
 public:
  // A trigger reports what enters, stays in and leaves it and blocks nothing.
  bool isTrigger = false;
  // Centre of the shape in the object's own (scaled) space.
  Vec2 offset;
  float friction = 0.2f;

  // Whether it is in a physics world now (live in a scene that has one).
  bool simulated() const { return rt_->world != nullptr; }
  // The body that carries it (null for a static collider); valid after a physics sync.
  PhysicsBody* attachedBody() const { return rt_->owner; }

  // The shape in a frame that the object's own space maps into through `toFrame`.
  virtual ColliderShape shapeIn(const Affine2& toFrame) const = 0;

 protected:
  template <class T>
  static void describeCommon(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("offset", &Collider::offset);
    t.field("friction", &Collider::friction);
  }
  void onLiveChanged(bool live) override;
  void onRemoved() override;

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;
  struct Runtime {
    PhysicsWorld* world = nullptr;
    // Registration order in its world: queries and trigger notifications follow it.
    std::uint64_t serial = 0;
    PhysicsBody* owner = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a PhysicsBody
    b2Fixture* fixture = nullptr;
    ColliderShape shape;
    // The object's placement and the map into the carrier's frame at the last sync:
    // an unmoved collider skips the trigonometry.
    Affine2 placement;
    Affine2 toFrame;
    bool placed = false;
    Vec2 framePosition;
    float frameAngle = 0;
    int layer = -1;
    bool trigger = false;
    float friction = 0;
  };
  FreshOnCopy<Runtime> rt_;
};

// An axis-aligned box in the object's space, turned and scaled with the object.
//
// `bevel` cuts each corner off: `bevel.x` along the width and `bevel.y` along the height
// (object space; at most 0.45 of an edge). A box with shallow cuts (wide and low) slides
// over the flush join of two boxes, such as two rooms' floors, where a square corner
// meets the next box's side and stops dead.
class CollisionBox : public Collider {
 public:
  Vec2 size{1, 1};
  Vec2 bevel;
  static void describe(TypeBuilder<CollisionBox>& t);
  ColliderShape shapeIn(const Affine2& toFrame) const override;
};

// A circle; its radius grows with the larger of the object's two scale factors.
class CollisionCircle : public Collider {
 public:
  float radius = 0.5f;
  static void describe(TypeBuilder<CollisionCircle>& t);
  ColliderShape shapeIn(const Affine2& toFrame) const override;
};

}  // namespace dl
