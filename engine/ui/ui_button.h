// UiButton: a control that clicks. A click (pointer pressed and released on it, or
// submit while selected) raises OnClick and calls the methods level data bound to it;
// the pointer entering and leaving raise OnHoverEnter / OnHoverExit and call theirs.
// It draws a tinted background (sprite optional) whose colour follows its state; a
// label is a UiText on a child object.
#pragma once

#include "engine/core/asset.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_element.h"

namespace dl {

class UiButton : public UiControl {
 public:
  AssetRef<Sprite> sprite;
  Color normalColor{0.18f, 0.18f, 0.2f, 1};
  Color hoverColor{0.3f, 0.3f, 0.34f, 1};
  Color pressedColor{0.12f, 0.12f, 0.13f, 1};
  Color disabledColor{0.18f, 0.18f, 0.2f, 0.5f};

  BindingTargets onClickTargets, onHoverEnterTargets, onHoverExitTargets;
  BindingMethods onClickMethods, onHoverEnterMethods, onHoverExitMethods;
  Event<> OnClick, OnHoverEnter, OnHoverExit;

  void pointerEnter() override;
  void pointerExit() override;
  void click() override;
  void draw(UiDrawList& list, const UiNode& node) const override;

  static void describe(TypeBuilder<UiButton>& t);
};

}  // namespace dl
