#include "engine/ui/world_pointer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_input.h"

namespace dl {

namespace {

Affine2 planeAffine(const Mat4& m) {
  Affine2 a;
  a.a = m.m[0];
  a.c = m.m[1];
  a.b = m.m[4];
  a.d = m.m[5];
  a.t = {m.m[12], m.m[13]};
  return a;
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideShape(const ColliderShape& s, Vec2 p) {
  if (s.kind == ColliderShape::Kind::Circle) return Vec2::distance(p, s.centre) <= s.radius;
  // A convex polygon in either winding: the point is on the same side of every edge.
  int sign = 0;
  for (std::size_t i = 0; i < s.cornerCount; ++i) {
    const Vec2 a = s.corners[i], b = s.corners[(i + 1) % s.cornerCount];
    const float c = cross(b - a, p - a);
    if (c == 0) continue;
    const int sc = c > 0 ? 1 : -1;
    if (sign == 0) sign = sc;
    if (sc != sign) return false;
  }
  return true;
}

// Index of `o` among its siblings (or the scene's top objects).
std::size_t siblingIndex(const SceneObject& o) {
  const auto& list = o.parent() ? o.parent()->children() : o.scene()->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &o) return i;
  return list.size();
}

std::size_t depthOf(const SceneObject* o) {
  std::size_t d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

// Whether `a` comes before `b` in the scene's tree order (depth first, parents first).
bool comesBefore(const SceneObject& a, const SceneObject& b) {
  const std::size_t da = depthOf(&a), db = depthOf(&b);
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  for (std::size_t d = da; d > db; --d) x = x->parent();
  for (std::size_t d = db; d > da; --d) y = y->parent();
  if (x == y) return da < db;  // one holds the other: the parent comes first
  while (x->parent() != y->parent()) x = x->parent(), y = y->parent();
  return siblingIndex(*x) < siblingIndex(*y);
}

}  // namespace

template <void (Behaviour::*Hook)()>
void WorldPointer::notify(SceneObject* object) {
  if (!object) return;
  // The list is kept between frames so that a hover costs no allocation.
  notified_.clear();
  for (const auto& c : object->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live() && b->created()) notified_.emplace_back(b);
  for (std::size_t i = 0; i < notified_.size(); ++i)
    if (Behaviour* b = notified_[i].get(); b && b->live()) (b->*Hook)();
}

SceneObject* WorldPointer::pick(Scene& scene, const CameraProjection& camera, Vec2 windowPoint) {
  const Vec2 screen{windowPoint.x, camera.screenSize.y - windowPoint.y};
  const Vec3 a = camera.screenToWorld(screen, 1), b = camera.screenToWorld(screen, 2);
  const Vec3 dir = b - a;
  if (std::fabs(dir.z) < 1e-9f) return nullptr;  // a camera looking along the plane sees no point on it
  SceneObject* best = nullptr;
  float bestDepth = std::numeric_limits<float>::infinity();
  auto consider = [&](Collider* c, bool treeOrder) {
    if (!c->live()) return;
    SceneObject& o = c->object();
    const Mat4& m = o.localToWorld();
    const float t = (m.m[14] - a.z) / dir.z;
    const Vec3 hit = a + dir * t;
    const float depth = camera.worldToScreen(hit).z;
    if (!(depth > camera.nearClip) || depth > camera.farClip || depth > bestDepth) return;
    // On a tie the first in tree order wins.
    if (depth == bestDepth && (treeOrder || !best || !comesBefore(o, *best))) return;
    if (!insideShape(c->shapeIn(planeAffine(m)), hit.xy())) return;
    best = &o;
    bestDepth = depth;
  };
  // The physics world knows every live collider; a scene without one is walked.
  if (PhysicsWorld* world = PhysicsWorld::of(&scene)) {
    for (Collider* c : world->colliders()) consider(c, false);
  } else {
    for (Collider* c : scene.findAllComponents<Collider>()) consider(c, true);
  }
  return best;
}

void WorldPointer::update(Scene& scene, const UiInputFrame& in, bool blocked) {
  SceneObject* under = nullptr;
  if (!blocked && in.hasPointer)
    if (ViewCamera* cam = RenderRegistry::of(scene).activeCamera())
      under = pick(scene, CameraProjection::of(*cam, in.windowSize), in.pointer);

  if (under != hovered_.get()) {
    const Handle<SceneObject> left = hovered_;
    hovered_ = Handle<SceneObject>(under);
    notify<&Behaviour::onPointerExit>(left.get());
    notify<&Behaviour::onPointerEnter>(hovered_.get());
  }
  notify<&Behaviour::onPointerOver>(hovered_.get());
  if (in.wentDown && hovered_.get()) {
    pressed_ = hovered_;
    notify<&Behaviour::onPointerDown>(pressed_.get());
  }
  // Movement after the press: the move that brought the pointer to it is no drag.
  if (in.held && in.pointerMoved && !in.wentDown) notify<&Behaviour::onPointerDrag>(pressed_.get());
  if (in.wentUp && pressed_.get()) {
    const Handle<SceneObject> released = pressed_;
    const bool click = released.get() == hovered_.get();
    pressed_ = {};
    notify<&Behaviour::onPointerUp>(released.get());
    if (click) notify<&Behaviour::onPointerClick>(released.get());
  } else if (!in.held && !in.wentDown) {
    pressed_ = {};
  }
}

}  // namespace dl
