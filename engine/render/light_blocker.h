// Stops 2D light: a box or a polygon in its object's frame (x, y) that lights with
// shadows cannot shine through. Switched off by disabling the component (an open door).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

enum class BlockerShape { Box, Polygon };

class LightBlocker : public Component {
 public:
  BlockerShape shape = BlockerShape::Box;
  Vec2 size{1, 1};  // box, centred on `offset`
  Vec2 offset;
  std::vector<Vec2> points;  // polygon outline, closed

  // The outline's edges in world x, y, appended as (x1, y1, x2, y2) quads of floats.
  void appendWorldEdges(std::vector<float>& out) const;

  static void describe(TypeBuilder<LightBlocker>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
