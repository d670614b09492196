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

class SceneObject;

class FrameBuilder {
 public:
  void build(Scene& scene, Vec2 screenSize, FrameData& out);
  // The same frame as a visibility mask of one object: its sprites and lines (those of its
  // children too) white, everything else black, all unlit and in the same order, so what
  // covers the object hides it in the mask too.
  void buildMask(Scene& scene, Vec2 screenSize, const SceneObject& object, FrameData& out);

 private:
  struct Item {
    float depth;
    int order;
    int sequence;
    const SpriteDrawer* sprite;
    const LineDrawer* line;
  };
  void buildWith(Scene& scene, Vec2 screenSize, const SceneObject* maskOf, FrameData& out);
  void addSprite(const SpriteDrawer& s, bool lit, Color color, FrameData& out);
  void addLine(const LineDrawer& l, bool lit, Color color, FrameData& out);
  void addLights(Scene& scene, FrameData& out);

  std::vector<Item> items_;
  float spread_ = 1;  // the scene's light spread, for this frame's lights
};

}  // namespace dl
