// UI_Animations: a menu button's hover nudge. Entering slides the element 20 units to the
// right of where it sat at the start, leaving slides it back; each slide takes `duration`
// seconds of real time, so it plays in a paused game too, and starts from wherever the
// element is. Level data binds the two methods to the button's hover events.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UI_Animations : public dl::Behaviour {
 public:
  float duration = 0.15f;

  void onCreate() override;

  void OnHoverEnter_MoveAnimation();
  void OnHoverExit_MoveAnimation();

  static void describe(dl::TypeBuilder<UI_Animations>& t);

 private:
  void slideTo(float x);

  dl::Handle<dl::UiRect> _obj;
  dl::Vec2 _orgPos;
  dl::Vec2 _aheadPos;
};

}  // namespace game
