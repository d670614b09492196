/*
 * Works out how large a canvas is in its own units and where it lies. A screen canvas divides the
 * window by its pixels per unit, and the safe layout narrows that root; a world canvas takes its
 * size from a field and its place from its object.
 */
#include "engine/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace dl {

float UiCanvas::pixelsPerUnit(Vec2 screenSize) const {
  // At least one pixel per axis keeps both factors above zero, as the logarithms below and the
  // division in rootLayout need.
  const float w = std::max(screenSize.x, 1.0f) / kReferenceSize.x;
  const float h = std::max(screenSize.y, 1.0f) / kReferenceSize.y;
  if (scale == UiCanvasScale::Fit) return std::min(w, h);
  const float m = clamp01(matchHeight);
  // Blending logarithms weighs ratios evenly: at 3840x1080 the factors are 2 and 1, and m = 0.5
  // gives about 1.41 rather than 1.5.
  return std::exp(lerp(std::log(w), std::log(h), m));
}

UiLayout UiCanvas::rootLayout(Vec2 screenSize) const {
  UiLayout root;
  if (space == UiCanvasSpace::World) {
    root.size = size;
  } else {
    const float ppu = pixelsPerUnit(screenSize);
    root.size = {std::max(screenSize.x, 1.0f) / ppu, std::max(screenSize.y, 1.0f) / ppu};
  }
  return root;
}

UiLayout UiCanvas::safeLayout(Vec2 screenSize) const {
  UiLayout safe = rootLayout(screenSize);
  if (space == UiCanvasSpace::Screen && safeAspect > 0 && safe.size.x > safe.size.y * safeAspect) {
    const float safeWidth = safe.size.y * safeAspect;
    // For a 2560x1080 root and a safeAspect of 16/9, the area is 1920 wide and starts at x = 320.
    safe.toCanvas = UiAffine::translation({(safe.size.x - safeWidth) * 0.5f, 0});
    safe.size.x = safeWidth;
  }
  return safe;
}

Mat4 UiCanvas::canvasToWorld() const {
  // Shifts the bottom-left origin by half the size, so the object's position falls on the canvas's
  // centre.
  Mat4 centre = Mat4::trs({-size.x * 0.5f, -size.y * 0.5f, 0}, Quat::identity(), {1, 1, 1});
  return object().localToWorld() * centre;
}

void UiCanvas::onLiveChanged(bool live) {
  if (Scene* s = scene()) UiSystem::of(*s).track(*this, live);
}

void UiCanvas::describe(TypeBuilder<UiCanvas>& t) {
  t.field("space", &UiCanvas::space);
  t.field("scale", &UiCanvas::scale);
  t.field("matchHeight", &UiCanvas::matchHeight);
  t.field("safeAspect", &UiCanvas::safeAspect);
  t.field("sortingOrder", &UiCanvas::sortingOrder);
  t.field("size", &UiCanvas::size);
  t.field("followsTextSize", &UiCanvas::followsTextSize);
}

}  // namespace dl
