/*
 * Holds a number in a range and changes it by pointer, by steps or from code. Pointer and steps
 * both end in setValue(), which clamps, compares, stores and then notifies; the silent setter
 * shares the clamp but tells no one.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_draw_list.h"

namespace dl {

float UiSlider::clampToRange(float v) const {
  // The limits may be reversed (10 to 0), while std::clamp needs them in order. NaN would pass
  // through the clamp, so it becomes the lower limit.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float UiSlider::normalized() const {
  const float span = maxValue - minValue;
  // The signed span handles reversed limits: 8 in 10 to 0 gives -2 / -10 = 0.2.
  return span == 0 ? 0 : clamp01((value - minValue) / span);
}

void UiSlider::setValueSilently(float v) { value = clampToRange(v); }

void UiSlider::setValue(float v) {
  const float next = clampToRange(v);
  if (next == value) return;
  // Stored before anyone is told, so a listener that reads the value or sets it again finds
  // nothing left to change.
  value = next;
  OnValueChanged.raise(this, value);
  invokeBindings(*this, "value changed", onValueChangedTargets, onValueChangedMethods,
                 FieldValue(static_cast<double>(value)));
}

void UiSlider::setFromPointer(Vec2 local, const UiNode& node) {
  const float w = node.layout.size.x;
  // The negated test refuses a NaN width as well as zero.
  if (!(w > 0)) return;
  setValue(lerp(minValue, maxValue, clamp01(local.x / w)));
}

void UiSlider::pointerDown(Vec2 local, const UiNode& node) { setFromPointer(local, node); }
void UiSlider::pointerDrag(Vec2 local, const UiNode& node) { setFromPointer(local, node); }

bool UiSlider::move(UiDirection direction) {
  // Refusing up and down lets the selection move to a neighbour. Left and right count as handled
  // even at the end of the range.
  if (direction != UiDirection::Left && direction != UiDirection::Right) return false;
  float step = (maxValue - minValue) * stepFraction;
  // Whole numbers move by at least 1: a range of 3 at 0.1 gives 0.3, which rounds to 0 and is
  // raised to 1. The sign is kept for reversed limits.
  if (wholeNumbers) step = std::copysign(std::max(1.0f, std::round(std::fabs(step))), step);
  setValue(value + (direction == UiDirection::Right ? step : -step));
  return true;
}

void UiSlider::draw(UiDrawList& list, const UiNode& node) const {
  const Vec2 s = node.layout.size;
  const bool on = interactable && node.interactable;
  auto tint = [&](Color c) {
    c.a *= node.opacity * (on ? 1.0f : 0.5f);
    return c;
  };
  const float trackH = s.y * 0.4f, y0 = (s.y - trackH) * 0.5f;
  list.quad(node.layout, {0, y0}, {s.x, y0 + trackH}, tint(trackColor));
  const float x = s.x * normalized();
  list.quad(node.layout, {0, y0}, {x, y0 + trackH}, tint(fillColor));
  // At height 20 the handle is 10 wide and overhangs each end by 5, hence the wider selection
  // frame.
  const float hw = s.y * 0.5f;
  Color handle = handleColor;
  if (selected() || hovered() || pressed()) handle = {1, 1, 1, handleColor.a};
  list.quad(node.layout, {x - hw * 0.5f, 0}, {x + hw * 0.5f, s.y}, tint(handle));
  if (selected())
    list.frame(node.layout, {-hw * 0.5f, 0}, {s.x + hw * 0.5f, s.y}, kSelectionRingWidth, tint(kSelectionRingColor));
}

void UiSlider::describe(TypeBuilder<UiSlider>& t) {
  describeControl(t);
  t.field("minValue", &UiSlider::minValue);
  t.field("maxValue", &UiSlider::maxValue);
  t.field("value", &UiSlider::value);
  t.field("wholeNumbers", &UiSlider::wholeNumbers);
  t.field("stepFraction", &UiSlider::stepFraction);
  t.field("trackColor", &UiSlider::trackColor);
  t.field("fillColor", &UiSlider::fillColor);
  t.field("handleColor", &UiSlider::handleColor);
  t.field("onValueChangedTargets", &UiSlider::onValueChangedTargets);
  t.field("onValueChangedMethods", &UiSlider::onValueChangedMethods);
  t.event("OnValueChanged", &UiSlider::OnValueChanged);
  t.method("SetValue", &UiSlider::setValue);
}

}  // namespace dl
