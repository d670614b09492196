/*
 * Turns a blocker's box or polygon into world-space edges, and keeps the component's entry in its
 * scene's render registry in step with whether it is live.
 */
#include "engine/render/light_blocker.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

void LightBlocker::appendWorldEdges(std::vector<float>& out) const {
  const Mat4 toWorld = object().localToWorld();
  std::vector<Vec2> outline;
  if (shape == BlockerShape::Box) {
    const Vec2 h = size * 0.5f;
    outline = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{-h.x, h.y}};
  } else {
    // A polygon uses its points alone: `size` and `offset` apply to the box.
    outline = points;
  }
  if (outline.size() < 2) return;
  // The modulo joins the last point back to the first, so a box gives 4 edges, 16 floats. Two
  // points give the same segment twice, once each way.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vec3 a = toWorld.transformPoint(Vec3(outline[i]));
    Vec3 b = toWorld.transformPoint(Vec3(outline[(i + 1) % outline.size()]));
    out.insert(out.end(), {a.x, a.y, b.x, b.y});
  }
}

void LightBlocker::describe(TypeBuilder<LightBlocker>& t) {
  t.field("shape", &LightBlocker::shape, {{"Box", 0}, {"Polygon", 1}});
  t.field("size", &LightBlocker::size);
  t.field("offset", &LightBlocker::offset);
  t.field("points", &LightBlocker::points);
}

void LightBlocker::onLiveChanged(bool live) {
  RenderRegistry::track(RenderRegistry::of(*scene()).blockers, this, live);
}

}  // namespace dl
