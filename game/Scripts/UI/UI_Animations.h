// UI_Animations: a menu button's hover swell. Entering grows the element by `growth` about
// its pivot (the middle, for the menus' buttons), leaving shrinks it back to the scale it
// had at the start; it never moves, so a column of centred buttons stays aligned while one
// is hovered. Each change takes `duration` seconds of real time, so it plays in a paused
// game too, and starts from wherever the element is. Level data binds the two methods to
// the button's hover events.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UI_Animations : public dl::Behaviour {
 public:
  float duration = 0.15f;
  // The hovered scale over the resting one: 1.06 is 18 units on a 300-unit button.
  float growth = 1.06f;

  void onCreate() override;

  void OnHoverEnter_MoveAnimation();
  void OnHoverExit_MoveAnimation();

  static void describe(dl::TypeBuilder<UI_Animations>& t);

 private:
  void scaleTo(dl::Vec2 scale);

  dl::Handle<dl::UiRect> _obj;
  dl::Vec2 _restingScale{1, 1};
};

}  // namespace game
