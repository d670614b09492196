// Sanity: the player's resistance to darkness, 0 to 100. Light reports raise it, darkness
// lowers it; seven curves of the current sanity drive the walking speed, the heartbeat
// (volume and delay), the breathing volume and the screen's depth of field, vignette and
// film grain. At exactly 0 the death begins: the player falls on its knees, the screen is
// covered, the death text fades in and out, and the level reloads 13.5 s later.
#pragma once

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/curve.h"
#include "engine/core/type_registry.h"
#include "engine/render/effects_profile.h"
#include "engine/render/effects_volume.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Player/DetectLight.h"

namespace dl {
class AnimationStateMachine;
}

namespace game {

class Player_Movement;

class Sanity : public dl::Behaviour {
 public:
  static constexpr const char* kDeathText =
      "Beware the shadows, for they feed upon your mind. Stay bathed in light to safeguard your sanity.";
  // Heartbeat volume when the random pick falls to 0 or below.
  static constexpr float kHeartBeatFloorVolume = 0.08f;

  // While set the frame step does nothing; light reports still move sanity.
  bool pauseSanity = false;
  dl::Handle<DetectLight> detectLight;
  // Within 0-100 through light reports; other writers may take it below 0.
  float sanity = 0;
  // Per second of frame time, once per report.
  float sanityGainSpeedMp = 0;
  float sanityLossSpeedMp = 0;
  dl::Handle<dl::EffectsVolume> postProcessingVolume;
  dl::Curve playerWalkSpeedCurve;
  dl::Curve heartBeatCurve;
  dl::Curve delayToUseCurve;
  dl::Curve breathVolCurve;
  dl::Curve focusDistanceCurve;
  dl::Curve vignetteCurve;
  dl::Curve filmGrainCurve;
  dl::Handle<dl::SoundSource> heartBeat_Source;
  dl::Handle<dl::SoundSource> breathing_Source;
  // The death has begun; never cleared (the reload ends it).
  bool killPlayer = false;
  // The full-screen cover (opacity to 1 at death) and the death text (faded by its alpha).
  dl::Handle<dl::UiGroup> fade;
  dl::Handle<dl::UiText> deathTxt;

  void GainSanity(float amount, float mp);
  void LoseSanity(float amount, float mp);

  void onCreate() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<Sanity>& t);

 private:
  void LightDetectionResult(dl::Component* sender, const DetectLight::LightDetectionResultArgs& e);
  void SanityEffects();
  void beginDeath();
  dl::Routine SanityHeartBeatEffect();
  dl::Routine KillPlayer();
  // Each starts a tween in place of the one `last` names where that changes nothing seen
  // (they restart every frame), and keeps the new one's id there.
  void tweenVolume(dl::SoundSource& source, float to, float seconds, dl::TweenId& last);
  void tweenEffect(float* value, float to, float seconds, dl::TweenId& last);

  Player_Movement* _pm = nullptr;
  dl::AnimationStateMachine* _anim = nullptr;
  dl::EffectsProfile::Vignette* _vignette = nullptr;
  dl::EffectsProfile::DepthOfField* _dof = nullptr;
  dl::EffectsProfile::FilmGrain* _filmGrain = nullptr;
  dl::TweenId _breathingFade = 0, _heartBeatFade = 0, _focusTween = 0, _vignetteTween = 0, _grainTween = 0;
};

}  // namespace game
