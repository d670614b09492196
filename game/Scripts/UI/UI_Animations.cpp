#include "game/Scripts/UI/UI_Animations.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {
constexpr float kSlideUnits = 20;
}  // namespace

void UI_Animations::describe(dl::TypeBuilder<UI_Animations>& t) {
  t.field("duration", &UI_Animations::duration);
  t.method("OnHoverEnter_MoveAnimation", &UI_Animations::OnHoverEnter_MoveAnimation);
  t.method("OnHoverExit_MoveAnimation", &UI_Animations::OnHoverExit_MoveAnimation);
}

void UI_Animations::onCreate() {
  _obj = object().find<dl::UiRect>();
  if (!_obj) {
    log("UI_Animations: " + object().path() + ": no UiRect; the element cannot slide");
    return;
  }
  _orgPos = _obj->anchoredPosition;
  _aheadPos = {_orgPos.x + kSlideUnits, _orgPos.y};
}

void UI_Animations::OnHoverEnter_MoveAnimation() { slideTo(_aheadPos.x); }

void UI_Animations::OnHoverExit_MoveAnimation() { slideTo(_orgPos.x); }

void UI_Animations::slideTo(float x) {
  if (_obj) dl::anchoredXTo(*scene(), *_obj, x, duration).unscaled();
}

}  // namespace game
