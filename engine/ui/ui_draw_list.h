// UiDrawList: the UI's quads for one frame, built on the CPU (no GL), in draw order.
// Vertices are 9 floats (x y z, u v, r g b a) like the world's sprites. Screen canvases
// put pixel positions (origin bottom-left) in their batches; world canvases put world
// positions, drawn through the camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_rect.h"

namespace dl {

struct UiBatch {
  std::shared_ptr<const Image> image;  // null: plain colour
  std::uint64_t version = 0;           // glyph pages change as text needs new glyphs
  bool world = false;
  int firstVertex = 0;
  int vertexCount = 0;
};

// The ring round a selected slider or drop-down (canvas units, just outside its rect), so a
// keyboard or gamepad player sees at a glance where they are.
inline constexpr float kSelectionRingWidth = 3;
inline constexpr Color kSelectionRingColor{1, 0.84f, 0.55f, 1};

class UiDrawList {
 public:
  static constexpr int kFloatsPerVertex = 9;

  void clear();
  // Where the following quads go: canvas units to the target (pixels or world).
  void beginCanvas(const Mat4& canvasToTarget, bool world);

  // A quad covering [min, max] of a rect's own frame; uv (u0, v0) at min, v down the image.
  void quad(const UiLayout& layout, Vec2 min, Vec2 max, Color color,
            const std::shared_ptr<const Image>& image = nullptr, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1},
            std::uint64_t version = 0);

  const std::vector<float>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  // A rect filled with a sprite's region (or plain colour without a sprite).
  void sprite(const UiLayout& layout, const Sprite* sprite, Color color);
  // The same over [min, max] of the rect's own frame.
  void sprite(const UiLayout& layout, Vec2 min, Vec2 max, const Sprite* sprite, Color color);
  // An outline `width` thick just outside [min, max] of the rect's own frame.
  void frame(const UiLayout& layout, Vec2 min, Vec2 max, float width, Color color);
  // The sprite as large as fits the rect with its own proportions, centred in it.
  void fittedSprite(const UiLayout& layout, const Sprite* sprite, Color color);
  int quadCount() const { return static_cast<int>(vertices_.size()) / (kFloatsPerVertex * 6); }

 private:
  std::vector<float> vertices_;
  std::vector<UiBatch> batches_;
  Mat4 toTarget_;
  bool world_ = false;
};

}  // namespace dl
