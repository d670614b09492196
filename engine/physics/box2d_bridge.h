// Between our types and Box2D's: conversions, shapes and the exact overlap test.
// Only the physics sources include it; nothing outside sees Box2D.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace dl::physics_detail {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The angle in radians that a rotation gives the x axis in the plane.
float planeAngle(Quat rotation);
// The plane part of an object's local-to-world map.
Affine2 worldAffine(const SceneObject& object);
// `world` seen from the frame at `position`, turned by `angle` radians.
Affine2 intoFrame(Vec2 position, float angle, const Affine2& world);

// A Box2D shape made from a collider's shape.
class B2Shape {
 public:
  explicit B2Shape(const ColliderShape& shape);
  const b2Shape& get() const;

 private:
  b2PolygonShape polygon_;
  b2CircleShape circle_;
  bool isCircle_ = false;
};

// Exact overlap of two shapes (touching counts). Box2D's own test pads polygons with
// their collision skin; this one compares the true outlines.
bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);

// Calls `fn(b2Fixture*)` for every fixture whose box overlaps `box`.
template <class Fn>
void forEachFixtureIn(const b2World& world, const b2AABB& box, Fn&& fn) {
  struct Callback : b2QueryCallback {
    Fn* f;
    explicit Callback(Fn* fn_) : f(fn_) {}
    bool ReportFixture(b2Fixture* fixture) override {
      (*f)(fixture);
      return true;
    }
  } callback(&fn);
  world.QueryAABB(&callback, box);
}

inline Collider* colliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

}  // namespace dl::physics_detail
