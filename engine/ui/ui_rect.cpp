/*
 * Resolves anchored rects against a parent's layout and maps canvas points back into them. Hit
 * tests invert the same transform that places the rect, so they follow its rotation and scale.
 */
#include "engine/ui/ui_rect.h"

namespace dl {

bool UiLayout::toLocal(Vec2 canvasPoint, Vec2& local) const {
  UiAffine inv;
  if (!toCanvas.inverse(inv)) return false;
  local = inv.apply(canvasPoint);
  return true;
}

bool UiLayout::contains(Vec2 canvasPoint) const {
  Vec2 p;
  if (!toLocal(canvasPoint, p)) return false;
  return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

UiLayout UiRect::layoutIn(const UiLayout& parent) const {
  const Vec2 lo{anchorMin.x * parent.size.x, anchorMin.y * parent.size.y};
  const Vec2 hi{anchorMax.x * parent.size.x, anchorMax.y * parent.size.y};
  UiLayout out;
  out.size = (hi - lo) + size;
  // In a parent 200 wide, anchors 0 and 1 with size -20 give width 180; pivot 0.5 sits at 100, the
  // left edge at 10.
  const Vec2 pivotAt = lo + Vec2{(hi.x - lo.x) * pivot.x, (hi.y - lo.y) * pivot.y} + anchoredPosition;
  const Vec2 pivotInRect{pivot.x * out.size.x, pivot.y * out.size.y};
  // Applied right to left: pivot to the origin, rotate and scale there, then move into place.
  out.toCanvas = parent.toCanvas * UiAffine::translation(pivotAt) * UiAffine::rotationScale(rotation, scale) *
                 UiAffine::translation(Vec2{} - pivotInRect);
  return out;
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field("anchorMin", &UiRect::anchorMin);
  t.field("anchorMax", &UiRect::anchorMax);
  t.field("pivot", &UiRect::pivot);
  t.field("anchoredPosition", &UiRect::anchoredPosition);
  t.field("size", &UiRect::size);
  t.field("rotation", &UiRect::rotation);
  t.field("scale", &UiRect::scale);
}

}  // namespace dl
