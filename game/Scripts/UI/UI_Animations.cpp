/*
 * Grows a UI element while it is hovered and shrinks it back afterwards, with the scale recorded
 * in the start step as the fixed reference for both directions.
 */
#include "game/Scripts/UI/UI_Animations.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace game {

void UI_Animations::describe(dl::TypeBuilder<UI_Animations>& t) {
  t.field("duration", &UI_Animations::duration);
  t.field("growth", &UI_Animations::growth);
  t.method("OnHoverEnter_MoveAnimation", &UI_Animations::OnHoverEnter_MoveAnimation);
  t.method("OnHoverExit_MoveAnimation", &UI_Animations::OnHoverExit_MoveAnimation);
}

void UI_Animations::onCreate() {
  _obj = object().find<dl::UiRect>();
  if (!_obj) {
    log("UI_Animations: " + object().path() + ": no UiRect; the element cannot grow");
    return;
  }
  _restingScale = _obj->scale;
}

// Multiplies the resting scale, not the current one, so repeated hovers don't add up: resting (2,
// 2) with growth 1.5 always aims at (3, 3).
void UI_Animations::OnHoverEnter_MoveAnimation() { scaleTo(_restingScale * growth); }

void UI_Animations::OnHoverExit_MoveAnimation() { scaleTo(_restingScale); }

// Starts from the scale at that moment, so leaving halfway through the growth shrinks from there
// without a jump. Unscaled time keeps it moving in a paused game.
void UI_Animations::scaleTo(dl::Vec2 scale) {
  if (!_obj) return;
  dl::tweenVec2(
      *scene(), *_obj, [](dl::UiRect& r) { return r.scale; }, [](dl::UiRect& r, dl::Vec2 v) { r.scale = v; }, scale,
      duration)
      .unscaled();
}

}  // namespace game
