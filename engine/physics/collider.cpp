#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace dl {

namespace {

// Stretches an edge that is too short (or gone) to the minimum extent, keeping its
// direction, or turning it square to the other edge when it has none.
Vec2 widened(Vec2 edge, Vec2 other) {
  const float len = edge.length();
  if (len >= kMinColliderExtent) return edge;
  if (len > 0) return edge * (kMinColliderExtent / len);
  const float otherLen = other.length();
  if (otherLen > 0) return Vec2{-other.y, other.x} * (kMinColliderExtent / otherLen);
  return {kMinColliderExtent, 0};
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Leaves a tenth of each edge straight between two cuts.
constexpr float kMaxBevelShare = 0.45f;

}  // namespace

bool ColliderShape::near(const ColliderShape& other, float tolerance) const {
  if (kind != other.kind) return false;
  auto close = [tolerance](Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
  };
  if (kind == Kind::Circle) return close(centre, other.centre) && std::abs(radius - other.radius) <= tolerance;
  if (cornerCount != other.cornerCount) return false;
  for (std::size_t i = 0; i < cornerCount; ++i)
    if (!close(corners[i], other.corners[i])) return false;
  return true;
}

void Collider::onLiveChanged(bool live) {
  if (live) {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->add(*this);
  } else if (rt_->world) {
    rt_->world->remove(*this);
  }
}

void Collider::onRemoved() {
  if (rt_->world) rt_->world->remove(*this);
}

void CollisionBox::describe(TypeBuilder<CollisionBox>& t) {
  describeCommon(t);
  t.field("size", &CollisionBox::size);
  t.field("bevel", &CollisionBox::bevel);
}

ColliderShape CollisionBox::shapeIn(const Affine2& toFrame) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  const Vec2 c = toFrame.apply(offset);
  Vec2 e1 = toFrame.applyVector({std::abs(size.x), 0});
  Vec2 e2 = toFrame.applyVector({0, std::abs(size.y)});
  e1 = widened(e1, e2);
  e2 = widened(e2, e1);
  // A skewing parent can fold the box flat; open it square again.
  if (std::abs(cross(e1, e2)) < kMinColliderExtent * kMinColliderExtent) {
    const float len = std::max(e2.length(), kMinColliderExtent);
    e2 = Vec2{-e1.y, e1.x} * (len / e1.length());
  }
  const Vec2 h1 = e1 * 0.5f, h2 = e2 * 0.5f;
  const Vec2 bl = c - h1 - h2, br = c + h1 - h2, tr = c + h1 + h2, tl = c - h1 + h2;
  // The cut as a share of each edge, so it turns and scales with the box.
  auto share = [](float cut, float edge) {
    return std::abs(edge) > 0 ? std::min(std::max(cut, 0.0f) / std::abs(edge), kMaxBevelShare) : 0.0f;
  };
  const Vec2 cut1 = e1 * share(bevel.x, size.x), cut2 = e2 * share(bevel.y, size.y);
  // Below Box2D's welding distance the cut points would merge with their corner.
  if (cut1.length() < kMinColliderExtent || cut2.length() < kMinColliderExtent) {
    s.corners = {bl, br, tr, tl};
    return s;
  }
  s.corners = {bl + cut1, br - cut1, br + cut2, tr - cut2, tr - cut1, tl + cut1, tl - cut2, bl + cut2};
  s.cornerCount = 8;
  return s;
}

void CollisionCircle::describe(TypeBuilder<CollisionCircle>& t) {
  describeCommon(t);
  t.field("radius", &CollisionCircle::radius);
}

ColliderShape CollisionCircle::shapeIn(const Affine2& toFrame) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.centre = toFrame.apply(offset);
  const float scale = std::max(toFrame.applyVector({1, 0}).length(), toFrame.applyVector({0, 1}).length());
  s.radius = std::max(std::abs(radius) * scale, kMinColliderExtent * 0.5f);
  return s;
}

}  // namespace dl
