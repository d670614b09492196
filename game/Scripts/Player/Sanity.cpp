/*
 * Moves one number, `sanity`, by light reports and turns it into effects each frame until it
 * reaches 0 and the death starts. The heartbeat runs beside this as a routine of its own, reading
 * the same number at its own pace. `killPlayer` is the switch between the two phases: once it is
 * set, the frame step stops driving the effects, the heartbeat stops choosing volumes, and the
 * death routine alone leads to the restart.
 */
#include "game/Scripts/Player/Sanity.h"

#include "engine/anim/animation_state_machine.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_body.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/GameController/Checkpoints.h"
#include "game/Scripts/Player/DeathSkip.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

void Sanity::describe(dl::TypeBuilder<Sanity>& t) {
  t.field("pauseSanity", &Sanity::pauseSanity);
  t.field("detectLight", &Sanity::detectLight);
  t.field("sanity", &Sanity::sanity);
  t.field("sanityGainSpeedMp", &Sanity::sanityGainSpeedMp);
  t.field("sanityLossSpeedMp", &Sanity::sanityLossSpeedMp);
  t.field("postProcessingVolume", &Sanity::postProcessingVolume);
  t.field("playerWalkSpeedCurve", &Sanity::playerWalkSpeedCurve);
  t.field("heartBeatCurve", &Sanity::heartBeatCurve);
  t.field("delayToUseCurve", &Sanity::delayToUseCurve);
  t.field("breathVolCurve", &Sanity::breathVolCurve);
  t.field("focusDistanceCurve", &Sanity::focusDistanceCurve);
  t.field("vignetteCurve", &Sanity::vignetteCurve);
  t.field("filmGrainCurve", &Sanity::filmGrainCurve);
  t.field("heartBeat_Source", &Sanity::heartBeat_Source);
  t.field("breathing_Source", &Sanity::breathing_Source);
  t.field("killPlayer", &Sanity::killPlayer);
  t.field("fade", &Sanity::fade);
  t.field("deathTxt", &Sanity::deathTxt);
}

// Adds first and caps afterwards: 99.95 plus 0.1 gives 100.05, which is cut to 100.
void Sanity::GainSanity(float amount, float mp) {
  if (sanity < 100) sanity += amount * mp;
  if (sanity > 100) sanity = 100;
}

// The clamp lands on exactly 0, which the death check in onFrame compares against. A value another
// writer took below 0 is not lowered further but is brought back to 0 here.
void Sanity::LoseSanity(float amount, float mp) {
  if (sanity > 0) sanity -= amount * mp;
  if (sanity < 0) sanity = 0;
}

// The effect pointers point into the volume's own profile and are bound only here, so a volume
// assigned later would get no effects. Without a volume they stay null, and each use checks for
// that.
void Sanity::onCreate() {
  if (postProcessingVolume) {
    dl::EffectsProfile& profile = postProcessingVolume->profile;
    _vignette = &profile.vignette;
    _filmGrain = &profile.filmGrain;
    _dof = &profile.depthOfField;
  }
  _pm = object().find<Player_Movement>();
  _anim = object().find<dl::AnimationStateMachine>();
  startRoutine(SanityHeartBeatEffect());
  if (detectLight) detectLight->LightDetectionResult.subscribe(this, &Sanity::LightDetectionResult);
}

// The amount is the frame's time and the multiplier is the rate: 0.02 s at a rate of 5 moves
// sanity by 0.1. The assist setting scales the loss only, so recovery in the light is the same at
// each setting.
void Sanity::LightDetectionResult(dl::Component*, const DetectLight::LightDetectionResultArgs& e) {
  const float t = clock().deltaTime();
  if (e.isInLight)
    GainSanity(t, sanityGainSpeedMp);
  else
    LoseSanity(t, sanityLossSpeedMp * settings::sanityDrainScale(context()));
}

// The pause also holds back the death: sanity that reaches 0 meanwhile kills on the first unpaused
// frame that still finds it at 0.
void Sanity::onFrame() {
  if (pauseSanity) return;
  if (!killPlayer) SanityEffects();
  if (sanity == 0 && !killPlayer) beginDeath();
}

void Sanity::SanityEffects() {
  if (breathing_Source) tweenVolume(*breathing_Source, breathVolCurve.evaluate(sanity), 0.2f);
  if (_dof) tweenEffect(&_dof->focusDistance, focusDistanceCurve.evaluate(sanity), 0.2f);
  // The walking speed is set at once, without a tween; a curve value of 0.5 halves the base speed.
  if (_pm) _pm->ManipulatePlayerSpeed(playerWalkSpeedCurve.evaluate(sanity));
  if (_vignette) tweenEffect(&_vignette->intensity, vignetteCurve.evaluate(sanity), 0.2f);
  if (_filmGrain) tweenEffect(&_filmGrain->intensity, filmGrainCurve.evaluate(sanity), 0.2f);
}

void Sanity::beginDeath() {
  // Set before anything else, so later frames neither start a second death nor send the breathing
  // volume back to its curve while it fades out.
  killPlayer = true;
  if (breathing_Source) tweenVolume(*breathing_Source, 0, 2);
  if (heartBeat_Source) tweenVolume(*heartBeat_Source, 0, 2);
  startRoutine(KillPlayer());
  if (settings::deathSkippable(context())) startRoutine(skipDeathOnKey(*this));
}

void Sanity::tweenVolume(dl::SoundSource& source, float to, float seconds) {
  dl::tweenFloat(
      *scene(), source, [](dl::SoundSource& s) { return s.volume; }, [](dl::SoundSource& s, float v) { s.volume = v; },
      to, seconds);
}

// The effect values live in the volume's profile, so the volume is the tween's target.
void Sanity::tweenEffect(float* value, float to, float seconds) {
  dl::tweenFloat(
      *scene(), *postProcessingVolume, [value](dl::EffectsVolume&) { return *value; },
      [value](dl::EffectsVolume&, float v) { *value = v; }, to, seconds);
}

dl::Routine Sanity::SanityHeartBeatEffect() {
  for (;;) {
    // The wait comes first in the loop, so the `continue` for a missing source still passes
    // through it on the next round.
    co_await dl::wait(delayToUseCurve.evaluate(sanity));
    if (!heartBeat_Source) continue;
    if (!killPlayer) {
      // With h = 0.1 the pick lies between -0.1 and 0.3; a pick of -0.05 becomes the floor of
      // 0.08. After death begins the volume is left alone, so beats go on under the fade to
      // silence.
      const float h = heartBeatCurve.evaluate(sanity);
      heartBeat_Source->volume = random().range(h - 0.2f, h + 0.2f);
      if (heartBeat_Source->volume <= 0) heartBeat_Source->volume = kHeartBeatFloorVolume;
      heartBeat_Source->pitch = random().range(0.9f, 1.1f);
    }
    heartBeat_Source->playOneShot(heartBeat_Source->clip);
  }
}

// Counted from the start, the cover fades in from 3 to 5 s, the text fades in from 6 to 8 s and
// out from 11 to 13 s, and the restart comes at 13.5 s. A missing cover or text skips its fade but
// not the waits, so the timing holds.
dl::Routine Sanity::KillPlayer() {
  dl::Scene& s = *scene();
  if (_pm) {
    _pm->allow = false;
    // Clearing `allow` ends the walking; the static body also keeps gravity and pushes from moving
    // the player during the fall animation.
    if (_pm->rb) _pm->rb->bodyType = dl::BodyType::Static;
  }
  if (_anim) _anim->setTrigger("FallOnKnees");
  // The fall is the last thing the player sees: the blur stays at the lowest sanity's, not
  // a smear that hides the body before the cover comes down.
  if (_dof) tweenEffect(&_dof->focusDistance, focusDistanceCurve.evaluate(0), 2);
  if (deathTxt) deathTxt->text = kDeathText;
  co_await dl::wait(3);
  if (fade) dl::fadeTo(s, *fade, 1, 2);
  co_await dl::wait(3);
  if (deathTxt) dl::fadeTo(s, *deathTxt, 1, 2);
  co_await dl::wait(5);
  if (deathTxt) dl::fadeTo(s, *deathTxt, 0, 2);
  co_await dl::wait(2.5f);
  restartAfterDeath(*this);
}

}  // namespace game
