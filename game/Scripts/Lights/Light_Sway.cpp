#include "game/Scripts/Lights/Light_Sway.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace game {

void Light_Sway::describe(dl::TypeBuilder<Light_Sway>& t) {
  t.field("swayDuration", &Light_Sway::swayDuration);
  t.field("maxSwayAngle", &Light_Sway::maxSwayAngle);
  t.field("easeMode", &Light_Sway::easeMode);
}

void Light_Sway::onCreate() { startRoutine(LightSway()); }

// The first swing starts from wherever the lamp hangs at creation.
dl::Routine Light_Sway::LightSway() {
  for (;;) {
    dl::rotateTo(*scene(), object(), {180, 0, maxSwayAngle}, swayDuration, dl::Turn::Shortest, dl::Space::Local)
        .ease(easeMode);
    co_await dl::wait(swayDuration);
    dl::rotateTo(*scene(), object(), {180, 0, -maxSwayAngle}, swayDuration, dl::Turn::Shortest, dl::Space::Local)
        .ease(easeMode);
    co_await dl::wait(swayDuration);
  }
}

}  // namespace game
