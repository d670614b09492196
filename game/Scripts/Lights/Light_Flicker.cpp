#include "game/Scripts/Lights/Light_Flicker.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace game {

void Light_Flicker::describe(dl::TypeBuilder<Light_Flicker>& t) {
  t.field("minIntensity", &Light_Flicker::minIntensity);
  t.field("transitionDuration", &Light_Flicker::transitionDuration);
  t.field("flickers", &Light_Flicker::flickers);
  t.field("delayBetweenFlicker", &Light_Flicker::delayBetweenFlicker);
}

// The first enable comes just before creation: that sequence waits for its first pause
// before it touches the light, and by then creation has found it.
void Light_Flicker::onEnable() { startRoutine(Flicker()); }

void Light_Flicker::onCreate() {
  _light2d = dl::Handle<dl::LightEmitter>(object().find<dl::LightEmitter>());
  if (!_light2d) {
    log("Light_Flicker: " + object().path() + ": no LightEmitter on the object; nothing flickers");
    return;
  }
  // A lamp that starts dark still flickers up to full strength.
  _maxIntensity = _light2d->intensity == 0 ? 1.0f : _light2d->intensity;
  startRoutine(Flicker());
}

void Light_Flicker::tweenIntensity(float to, float seconds) {
  if (!_light2d) return;
  dl::tweenFloat(
      *scene(), *_light2d, [](dl::LightEmitter& l) { return l.intensity; },
      [](dl::LightEmitter& l, float v) { l.intensity = v; }, to, seconds);
}

dl::Routine Light_Flicker::Flicker() {
  for (;;) {
    co_await dl::wait(random().range(delayBetweenFlicker.x, delayBetweenFlicker.y));
    const int n = static_cast<int>(random().range(flickers.x, flickers.y));
    for (int i = 0; i < n; ++i) {
      // Read each time: the option may change while the level runs.
      const bool reduced = settings::flickerReduction(context());
      const float leg = settings::flickerLeg(context(), transitionDuration);
      if (reduced) {
        // Both sequences share the spacing, so their dips never come closer together.
        const double next = _lastDipAt + 2.0 * leg;
        co_await dl::waitUntil([this, next] { return clock().time() >= next; });
      }
      _lastDipAt = clock().time();
      tweenIntensity(settings::flickerBottom(context(), _maxIntensity, minIntensity), leg);
      co_await dl::wait(leg);
      tweenIntensity(_maxIntensity, leg);
      co_await dl::wait(leg);
    }
  }
}

}  // namespace game
