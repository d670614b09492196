/*
 * Edits a polyline's points with bounds checks, describes its fields to the type registry and
 * enters it in its scene's render registry while live.
 */
#include "engine/render/line_drawer.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

void LineDrawer::setVertexCount(int count) {
  // A negative count would turn into a huge size in the cast below.
  if (count < 0) count = 0;
  // Growing {A, B} to 4 gives {A, B, B, B}, so the added segments have no length.
  const Vec3 fill = positions.empty() ? Vec3{} : positions.back();
  positions.resize(static_cast<std::size_t>(count), fill);
}

void LineDrawer::setPosition(int index, Vec3 position) {
  if (index < 0 || index >= vertexCount()) return;
  positions[static_cast<std::size_t>(index)] = position;
}

void LineDrawer::describe(TypeBuilder<LineDrawer>& t) {
  t.field("positions", &LineDrawer::positions);
  t.field("width", &LineDrawer::width);
  t.field("color", &LineDrawer::color);
  t.field("worldSpace", &LineDrawer::worldSpace);
  t.field("sortingOrder", &LineDrawer::sortingOrder);
  t.field("unlit", &LineDrawer::unlit);
}

void LineDrawer::onLiveChanged(bool live) { RenderRegistry::track(RenderRegistry::of(*scene()).lines, this, live); }

}  // namespace dl
