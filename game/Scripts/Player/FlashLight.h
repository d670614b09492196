// FlashLight: the light the player carries. The Flashlight action switches it on (only
// while batteries are left) and off; while on, the player counts as standing in light,
// its lights drift at random between `flickerMinValue` and 1, and every frame of light
// uses up battery time. Each used-up battery flashes the lights off and on twice; when
// the last one runs out while the light is on, it goes dark by itself. The player's flicker
// reduction makes both the drift and the flashes shallower and slower.
//
// It sits on an object the player carries, inactive until the flashlight is picked up,
// so it hears the Flashlight action only from then on.
#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/render/light_emitter.h"
#include "game/Scripts/Player/DetectLight.h"

namespace game {

class PlayerInputManager;

class FlashLight : public dl::Behaviour {
 public:
  dl::Handle<DetectLight> detectLight;
  dl::Handle<dl::SoundSource> audio_Source;
  dl::AssetRef<dl::SoundClip> press_Clip;
  // All driven together.
  std::vector<dl::Handle<dl::LightEmitter>> lightSources;
  // Intensity while off.
  float minIntensity = 0;
  // Intensity while on.
  float maxIntensity = 1;
  // Seconds of the switch tween.
  float duration = 0.5f;
  bool isEnabled = false;
  // Seconds: both the period and the tween length of the drift.
  float flickeringSpeed = 0;
  // The lowest intensity the drift picks (the highest is 1).
  float flickerMinValue = 0;
  // Seconds of light that one battery gives.
  float perbatteryTime = 0;
  // Batteries left; pickups add to it, each used-up battery takes 1.
  float currBatteries = 0;
  // Seconds of each leg of the battery-change flicker.
  float flashesDelay = 0;

  void onCreate() override;
  void onFrame() override;
  // Deactivation stops the flicker's routine; the drift must not wait for it for ever.
  void onDisable() override { _isFlickering = false; }

  // One press of Flashlight (performed); the context is not read.
  void PerformAction(const dl::ActionContext& context);
  // Sets the state, tweens every light to the intensity and tells the detector at once.
  void ChangeIntensityOfLight(float desiredInternsity, bool isOn);
  // Adds this frame's time to the current battery and starts the next one when it is used up.
  void ReduceBattery();
  // The drift: one tween per light every `flickeringSpeed` seconds while on and steady.
  dl::Routine unsatbleLightAnim();
  // Off, on, off, on: `delay` seconds per leg.
  dl::Routine FlickerLights(float delay);

  bool isFlickering() const { return _isFlickering; }
  float timePassedPerBattery() const { return _timePassedPerBatter; }

  static void describe(dl::TypeBuilder<FlashLight>& t);

 private:
  void PlayPressSound();
  void tweenLights(float to, float seconds);

  float _timePassedPerBatter = 0;
  bool _isFlickering = false;
  PlayerInputManager* _playerInputManager = nullptr;
  dl::RoutineHandle _flicker;
};

}  // namespace game
