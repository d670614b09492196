// LineController: draws one wire of the electric box through its points. The points share
// the line's frame (they are children of the wire), so their local positions are the
// line's vertices; each frame the line follows them as they are dragged.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/line_drawer.h"

namespace game {

class LineController : public dl::Behaviour {
 public:
  dl::Handle<dl::LineDrawer> lr;
  // In the order in which the line joins them.
  std::vector<dl::Handle<dl::SceneObject>> points;

  void onCreate() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<LineController>& t);
};

}  // namespace game
