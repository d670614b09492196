// Builds a FrameData from a scene's live drawing parts for a screen size.
// Draw order: farther first (larger z), then lower `sortingOrder`, then the order the
// parts joined the scene. Consecutive sprites of one image, material and lighting share a
// batch.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_data.h"

namespace dl {

class Scene;
class SpriteDrawer;
class LineDrawer;

class FrameBuilder {
 public:
  void build(Scene& scene, Vec2 screenSize, FrameData& out);

 private:
  struct Item {
    float depth;
    int order;
    int sequence;
    const SpriteDrawer* sprite;
    const LineDrawer* line;
  };
  void addSprite(const SpriteDrawer& s, bool lit, FrameData& out);
  void addLine(const LineDrawer& l, bool lit, FrameData& out);
  void addLights(Scene& scene, FrameData& out);

  std::vector<Item> items_;
};

}  // namespace dl
