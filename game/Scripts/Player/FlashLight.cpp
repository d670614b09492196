#include "game/Scripts/Player/FlashLight.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void FlashLight::describe(dl::TypeBuilder<FlashLight>& t) {
  t.field("detectLight", &FlashLight::detectLight);
  t.field("audio_Source", &FlashLight::audio_Source);
  t.field("press_Clip", &FlashLight::press_Clip);
  t.field("lightSources", &FlashLight::lightSources);
  t.field("minIntensity", &FlashLight::minIntensity);
  t.field("maxIntensity", &FlashLight::maxIntensity);
  t.field("duration", &FlashLight::duration);
  t.field("isEnabled", &FlashLight::isEnabled);
  t.field("flickeringSpeed", &FlashLight::flickeringSpeed);
  t.field("flickerMinValue", &FlashLight::flickerMinValue);
  t.field("perbatteryTime", &FlashLight::perbatteryTime);
  t.field("currBatteries", &FlashLight::currBatteries);
  t.field("flashesDelay", &FlashLight::flashesDelay);
}

void FlashLight::onCreate() {
  startRoutine(unsatbleLightAnim());
  _playerInputManager = playerInputManagerOf(findPlayer(*scene()));
  if (!_playerInputManager || !_playerInputManager->playerInput) {
    log("FlashLight: " + object().path() + ": no player with a PlayerInputManager; the flashlight cannot be switched");
    return;
  }
  _playerInputManager->playerInput->Player().Flashlight().performed.subscribe(this, &FlashLight::PerformAction);
}

// The drain runs every frame of light, so a battery lasts `perbatteryTime` seconds of it;
// a flashlight whose last battery runs out while on goes dark here, without a click.
void FlashLight::onFrame() {
  if (!isEnabled) return;
  ReduceBattery();
  if (currBatteries <= 0 && isEnabled) {
    // No next battery to show: the light dies instead of flashing back on.
    stopRoutine(_flicker);
    _isFlickering = false;
    ChangeIntensityOfLight(minIntensity, false);
  }
}

void FlashLight::PerformAction(const dl::ActionContext&) {
  if (isEnabled) {
    ChangeIntensityOfLight(minIntensity, false);
    PlayPressSound();
  } else if (currBatteries > 0) {
    ChangeIntensityOfLight(maxIntensity, true);
    PlayPressSound();
  }
  if (currBatteries == 0 && isEnabled) ChangeIntensityOfLight(minIntensity, false);
}

void FlashLight::ChangeIntensityOfLight(float desiredInternsity, bool isOn) {
  isEnabled = isOn;
  tweenLights(desiredInternsity, duration);
  if (detectLight) detectLight->isFlashLightOn = isEnabled;
}

void FlashLight::tweenLights(float to, float seconds) {
  for (const auto& light : lightSources) {
    if (!light) continue;
    dl::tweenFloat(
        *scene(), *light, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, to, seconds);
  }
}

void FlashLight::ReduceBattery() {
  _timePassedPerBatter += clock().deltaTime();
  if (_timePassedPerBatter >= perbatteryTime) {
    _flicker = startRoutine(FlickerLights(flashesDelay));
    _timePassedPerBatter = 0;
    currBatteries -= 1;
  }
}

// With flicker reduction the drift stays near full strength, and each step lasts at least
// a reduced flicker's leg: a step down and a step back up take two of them.
dl::Routine FlashLight::unsatbleLightAnim() {
  for (;;) {
    const float period = settings::flickerLeg(context(), flickeringSpeed);
    if (isEnabled && !_isFlickering) {
      const float low = settings::flickerBottom(context(), 1.0f, flickerMinValue);
      for (const auto& light : lightSources) {
        if (!light) continue;
        const float to = random().range(low, 1.0f);
        dl::tweenFloat(
            *scene(), *light, [](dl::LightEmitter& l) { return l.intensity; },
            [](dl::LightEmitter& l, float v) { l.intensity = v; }, to, period);
      }
    }
    co_await dl::wait(period);
  }
}

// With flicker reduction the lights dip only part of the way, and more slowly.
dl::Routine FlashLight::FlickerLights(float delay) {
  _isFlickering = true;
  const float low = settings::flickerBottom(context(), maxIntensity, minIntensity);
  const float leg = settings::flickerLeg(context(), delay);
  tweenLights(low, leg);
  co_await dl::wait(leg);
  tweenLights(maxIntensity, leg);
  co_await dl::wait(leg);
  tweenLights(low, leg);
  co_await dl::wait(leg);
  tweenLights(maxIntensity, leg);
  _isFlickering = false;
}

void FlashLight::PlayPressSound() {
  if (!audio_Source) return;
  audio_Source->volume = random().range(0.8f, 1.2f);
  audio_Source->pitch = random().range(0.8f, 1.2f);
  audio_Source->playOneShot(press_Clip);
}

}  // namespace game
