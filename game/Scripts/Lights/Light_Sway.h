// Light_Sway: a hanging lamp swinging slowly from side to side. The lamp's object hangs
// upside down (180 degrees about x) and turns to +`maxSwayAngle` about z, then to
// -`maxSwayAngle`, each swing taking `swayDuration`, for as long as it is active. The
// light and its collider ride on the lamp's children, so the lit cone swings with it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/tween/ease.h"

namespace game {

class Light_Sway : public dl::Behaviour {
 public:
  // Seconds of one swing from one side to the other.
  float swayDuration = 2;
  // Degrees to each side.
  float maxSwayAngle = 10;
  dl::Ease easeMode = dl::Ease::InOutSine;

  void onCreate() override;

  static void describe(dl::TypeBuilder<Light_Sway>& t);

 private:
  dl::Routine LightSway();
};

}  // namespace game
