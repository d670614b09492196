#include "game/Scripts/Levels/Level_1/ElectricBox/LineController.h"

namespace game {

void LineController::describe(dl::TypeBuilder<LineController>& t) {
  t.field("lr", &LineController::lr);
  t.field("points", &LineController::points);
}

void LineController::onCreate() {
  if (dl::LineDrawer* line = lr.get()) line->setVertexCount(static_cast<int>(points.size()));
}

void LineController::onFrame() {
  dl::LineDrawer* line = lr.get();
  if (!line) return;
  for (std::size_t i = 0; i < points.size(); ++i)
    // A point destroyed by level code leaves its vertex where it was last seen.
    if (const dl::SceneObject* point = points[i].get()) line->setPosition(static_cast<int>(i), point->localPosition());
}

}  // namespace game
