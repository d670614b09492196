// UiSlider: a value between minValue and maxValue, set by dragging along its rect
// (left is minValue), by keyboard or gamepad steps while selected (left and right), or
// by code. Every change of the value raises OnValueChanged once with the new value
// and calls the bound methods; setting the value it already has, or a value clamped to
// it, raises nothing. setValueSilently changes it without telling anyone (a menu
// showing stored settings).
#pragma once

#include "engine/core/event.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_element.h"

namespace dl {

class UiSlider : public UiControl {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  // One keyboard or gamepad step, as a fraction of the range.
  float stepFraction = 0.1f;
  Color trackColor{0.15f, 0.15f, 0.17f, 1};
  Color fillColor{0.75f, 0.72f, 0.6f, 1};
  Color handleColor{0.95f, 0.95f, 0.92f, 1};

  Event<float> OnValueChanged;
  BindingTargets onValueChangedTargets;
  BindingMethods onValueChangedMethods;

  void setValue(float v);
  void setValueSilently(float v);
  // 0..1 along the range.
  float normalized() const;

  void pointerDown(Vec2 local, const UiNode& node) override;
  void pointerDrag(Vec2 local, const UiNode& node) override;
  bool move(UiDirection direction) override;
  void draw(UiDrawList& list, const UiNode& node) const override;

  static void describe(TypeBuilder<UiSlider>& t);

 private:
  float clampToRange(float v) const;
  void setFromPointer(Vec2 local, const UiNode& node);
};

}  // namespace dl
