// Light_Flicker: a failing tube. Its 2D light dims to `minIntensity` and recovers in
// bursts of a few flickers, with a random pause before each burst. A sequence starts at
// each enable and one more at creation, so a lamp that has been on since the level began
// runs two bursts side by side (their tweens overlap on the light); one that was switched
// off and on again runs only one.
//
// With the player's flicker reduction on, every dip is shallower, slower and spaced out
// (see flickerBottom, flickerLeg and kReducedFlickerLeg).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/light_emitter.h"

namespace game {

class Light_Flicker : public dl::Behaviour {
 public:
  // The intensity at the bottom of a flicker.
  float minIntensity = 0;
  // Seconds of each dimming and of each recovery.
  float transitionDuration = 0.1f;
  // The number of flickers in a burst is drawn from this range and cut toward zero.
  dl::Vec2 flickers{1, 3};
  // Seconds of the pause before each burst, drawn from this range.
  dl::Vec2 delayBetweenFlicker{0, 5};

  void onEnable() override;
  void onCreate() override;

  // The intensity a flicker recovers to: the light's own at creation (1 for a light that
  // starts dark).
  float maxIntensity() const { return _maxIntensity; }

  static void describe(dl::TypeBuilder<Light_Flicker>& t);

 private:
  dl::Routine Flicker();
  void tweenIntensity(float to, float seconds);

  dl::Handle<dl::LightEmitter> _light2d;
  float _maxIntensity = 1;
  // Game time of the latest dip of any of the sequences; reduction spaces dips from it.
  double _lastDipAt = -1e9;
};

}  // namespace game
