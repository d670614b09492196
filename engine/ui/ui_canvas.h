// UiCanvas: the root of a tree of UI elements.
//
// A screen canvas covers the window. Its units are those of a 1920x1080 reference
// screen, the same factor on both axes so text keeps its shape. With `scale` Fit (the
// default) the window's pixels per unit follow the tighter axis, the smaller of
// (width / 1920) and (height / 1080), so the whole reference screen always fits: on 4:3
// the canvas is 1920 units wide and taller than 1080, on 21:9 1080 high and wider than
// 1920. With Blend the two are blended in log space by `matchHeight` (0 follows the
// width, 1 the height, 0.5 half-way), which may cut the reference screen's sides. At 16:9
// both give exactly 1920x1080 units; anchors keep elements at their edges.
//
// `safeAspect` (width over height; 0 for none) keeps the canvas's anchored elements inside
// a centred area no wider than that shape, so on a very wide screen corner elements (a
// HUD) stay where the eye finds them rather than at the far edges. Top-level elements
// stretched between two anchors (a full-screen cover) still span the whole canvas.
//
// A world canvas lies in the level in the plane of its object: a `size` rect centred on
// the object's position, one canvas unit per unit of the object's local space (scale
// the object down, e.g. 0.01, to fit a 400-unit console screen into 4 metres). It is
// drawn through the world camera after the world.
//
// Canvases draw in `sortingOrder` (world canvases before screen ones); the higher one
// also takes the pointer first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace dl {

enum class UiCanvasSpace { Screen, World };
enum class UiCanvasScale { Fit, Blend };

template <>
struct EnumNames<UiCanvasSpace> {
  static std::vector<EnumEntry> entries() { return {{"Screen", 0}, {"World", 1}}; }
};

template <>
struct EnumNames<UiCanvasScale> {
  static std::vector<EnumEntry> entries() { return {{"Fit", 0}, {"Blend", 1}}; }
};

class UiCanvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};

  UiCanvasSpace space = UiCanvasSpace::Screen;
  UiCanvasScale scale = UiCanvasScale::Fit;
  float matchHeight = 0.5f;
  float safeAspect = 0;
  int sortingOrder = 0;
  Vec2 size{100, 100};  // world canvases only
  // Screen canvases only: whether its texts grow with the UI system's text scale (a
  // canvas with its own size option, such as captions, keeps to that).
  bool followsTextSize = true;

  // Window pixels per canvas unit for a screen of `screenSize` pixels.
  float pixelsPerUnit(Vec2 screenSize) const;
  // The canvas's own rect: the whole canvas, origin at its bottom-left.
  UiLayout rootLayout(Vec2 screenSize) const;
  // The rect anchored elements lay out in: the centred safe area, or the whole canvas.
  UiLayout safeLayout(Vec2 screenSize) const;
  // World canvases: the map from canvas units to world space.
  Mat4 canvasToWorld() const;

  static void describe(TypeBuilder<UiCanvas>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
