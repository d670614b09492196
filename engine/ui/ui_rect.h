// UiRect: where a UI element sits inside its parent rect (or its canvas).
//
// The anchors are two points of the parent rect, 0..1 from its bottom-left corner; the
// element's rect spans the anchors' box plus `size` (so with both anchors on one point,
// `size` is the rect's size, and with anchors at the parent's corners, size (0, 0) fills
// the parent and size (-20, -20) leaves a 10-unit margin all round). The pivot is the
// point of the element's own rect, 0..1 from its bottom-left, that sits at the anchors'
// reference point plus `anchoredPosition`; rotation (degrees, counter-clockwise) and
// scale turn and grow the rect about its pivot. Units are canvas units: on a screen
// canvas these are 1920x1080 reference units, y up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_affine.h"

namespace dl {

// A rect resolved for one frame: its size and the map from its own frame (origin at its
// bottom-left corner) into the canvas's frame.
struct UiLayout {
  UiAffine toCanvas;
  Vec2 size;

  // Whether a canvas point lies inside the rect (edges included).
  bool contains(Vec2 canvasPoint) const;
  // A canvas point in the rect's own frame (origin bottom-left); false if degenerate.
  bool toLocal(Vec2 canvasPoint, Vec2& local) const;
};

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 size{100, 100};
  float rotation = 0;
  Vec2 scale{1, 1};

  // This rect's layout inside a parent's.
  UiLayout layoutIn(const UiLayout& parent) const;

  static void describe(TypeBuilder<UiRect>& t);
};

}  // namespace dl
