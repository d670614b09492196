/*
 * Turns a button's hover and click calls into notifications and draws its tinted background. Each
 * of the three handlers raises the code event first and then runs the bindings from level data.
 * Drawing works out the colour from the current state on each call, so no colour has to be updated
 * when the state changes.
 */
#include "engine/ui/ui_button.h"

#include "engine/ui/ui_draw_list.h"

namespace dl {

void UiButton::pointerEnter() {
  OnHoverEnter.raise(this);
  invokeBindings(*this, "hover enter", onHoverEnterTargets, onHoverEnterMethods);
}

void UiButton::pointerExit() {
  OnHoverExit.raise(this);
  invokeBindings(*this, "hover exit", onHoverExitTargets, onHoverExitMethods);
}

void UiButton::click() {
  OnClick.raise(this);
  invokeBindings(*this, "click", onClickTargets, onClickMethods);
}

void UiButton::draw(UiDrawList& list, const UiNode& node) const {
  // The first match wins: disabled hides pressed, and pressed hides hover. Selection shares the
  // hover colour, so keyboard and gamepad players see where they are.
  Color c = !(interactable && node.interactable) ? disabledColor
            : pressed()                          ? pressedColor
            : (hovered() || selected())          ? hoverColor
                                                 : normalColor;
  // Opacity multiplies the tint's own alpha: the default disabled colour (0.5) in a node of
  // opacity 0.5 draws at 0.25.
  c.a *= node.opacity;
  list.sprite(node.layout, sprite.get(), c);
}

void UiButton::describe(TypeBuilder<UiButton>& t) {
  describeControl(t);
  t.field("sprite", &UiButton::sprite);
  t.field("normalColor", &UiButton::normalColor);
  t.field("hoverColor", &UiButton::hoverColor);
  t.field("pressedColor", &UiButton::pressedColor);
  t.field("disabledColor", &UiButton::disabledColor);
  t.field("onClickTargets", &UiButton::onClickTargets);
  t.field("onClickMethods", &UiButton::onClickMethods);
  t.field("onHoverEnterTargets", &UiButton::onHoverEnterTargets);
  t.field("onHoverEnterMethods", &UiButton::onHoverEnterMethods);
  t.field("onHoverExitTargets", &UiButton::onHoverExitTargets);
  t.field("onHoverExitMethods", &UiButton::onHoverExitMethods);
  t.event("OnClick", &UiButton::OnClick);
  t.event("OnHoverEnter", &UiButton::OnHoverEnter);
  t.event("OnHoverExit", &UiButton::OnHoverExit);
}

}  // namespace dl
