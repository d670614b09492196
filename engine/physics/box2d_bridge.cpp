/*
 * Carries object transforms and collider shapes over to Box2D's plane. A world map is flattened to
 * 2D and can then be re-expressed in a moved and turned frame; a ColliderShape becomes a circle or
 * polygon. Two such shapes, each with its own transform, can be tested for overlap by their
 * distance.
 */
#include "engine/physics/box2d_bridge.h"

#include <algorithm>
#include <cmath>

namespace dl::physics_detail {

float planeAngle(Quat rotation) {
  const Vec3 x = rotation.rotate({1, 0, 0});
  return std::atan2(x.y, x.x);
}

Affine2 worldAffine(const SceneObject& object) {
  const Mat4 m = object.localToWorld();
  Affine2 a;
  a.a = m.m[0];
  a.b = m.m[4];
  a.c = m.m[1];
  a.d = m.m[5];
  a.t = {m.m[12], m.m[13]};
  return a;
}

Affine2 intoFrame(Vec2 position, float angle, const Affine2& world) {
  const float c = std::cos(angle), s = std::sin(angle);
  // R(-angle) * (world - position)
  Affine2 r;
  r.a = c * world.a + s * world.c;
  r.b = c * world.b + s * world.d;
  r.c = -s * world.a + c * world.c;
  r.d = -s * world.b + c * world.d;
  // For a frame at (1, 0) turned by 90 degrees, the world point (1, 2) gives t = (0, 2) and ends
  // at (2, 0).
  const Vec2 t = world.t - position;
  r.t = {c * t.x + s * t.y, -s * t.x + c * t.y};
  return r;
}

B2Shape::B2Shape(const ColliderShape& shape) {
  if (shape.kind == ColliderShape::Kind::Circle) {
    isCircle_ = true;
    circle_.m_p = toB2(shape.centre);
    circle_.m_radius = shape.radius;
    return;
  }
  b2Vec2 points[8];
  // Eight is Box2D's limit for polygon corners.
  const int count = static_cast<int>(std::min<std::size_t>(shape.cornerCount, 8));
  for (int i = 0; i < count; ++i) points[i] = toB2(shape.corners[static_cast<std::size_t>(i)]);
  polygon_.Set(points, count);
}

const b2Shape& B2Shape::get() const {
  if (isCircle_) return circle_;
  return polygon_;
}

bool shapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = xa;
  input.transformB = xb;
  // With radii on, Box2D would add the polygons' skin. Circles then count as bare centres, so
  // their radii are added back below.
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  const float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
  const float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
  // The small slack absorbs rounding: circles of radius 1 and 2 with centres 3 apart still touch.
  return output.distance <= ra + rb + 10.0f * b2_epsilon;
}

}  // namespace dl::physics_detail
