#include "game/Scripts/Player_Triggers/Hellucinate.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Player/Sanity.h"

namespace game {

void Hellucinate::describe(dl::TypeBuilder<Hellucinate>& t) {
  t.field("cameraHolder", &Hellucinate::cameraHolder);
  t.field("fade", &Hellucinate::fade);
  t.field("volume", &Hellucinate::volume);
}

void Hellucinate::onCreate() {
  _sanity = object().find<Sanity>();
  _rb = object().find<dl::PhysicsBody>();
  if (volume) _dof = &volume->profile.depthOfField;
}

dl::Routine Hellucinate::StartHellucinate(std::int32_t numberOfBlinks, std::int32_t blinkNoToTeleport,
                                          dl::Vec3 desiredPosition) {
  pauseSanity(true);
  tweenDrag(kSpellDrag);
  tweenFocus(kSpellFocus);
  co_await dl::wait(kBlurLead);
  for (std::int32_t i = 0; i < numberOfBlinks; ++i) {
    if (fade) dl::fadeTo(*scene(), *fade, 1, kCloseSeconds);
    co_await dl::wait(kCloseSeconds);
    if (i == blinkNoToTeleport) moveTo(desiredPosition);
    if (fade) dl::fadeTo(*scene(), *fade, 0, kOpenSeconds);
    co_await dl::wait(kOpenWait);
  }
  tweenDrag(0);
  // The focus coming back is what lifts the pause; without a blur to ease, it lifts now.
  if (_dof)
    tweenFocus(kClearFocus).onComplete([sanity = _sanity] {
      if (sanity) sanity->pauseSanity = false;
    });
  else
    pauseSanity(false);
}

void Hellucinate::tweenDrag(float to) {
  if (!_rb) return;
  dl::tweenFloat(
      *scene(), *_rb, [](dl::PhysicsBody& b) { return b.linearDrag; },
      [](dl::PhysicsBody& b, float v) { b.linearDrag = v; }, to, kEaseSeconds);
}

// The focus distance lives in the volume's profile, so the volume is the tween's target.
dl::TweenBuilder Hellucinate::tweenFocus(float to) {
  if (!_dof) return {};
  dl::EffectsProfile::DepthOfField* dof = _dof;
  return dl::tweenFloat(
      *scene(), *volume, [dof](dl::EffectsVolume&) { return dof->focusDistance; },
      [dof](dl::EffectsVolume&, float v) { dof->focusDistance = v; }, to, kEaseSeconds);
}

void Hellucinate::moveTo(dl::Vec3 desiredPosition) {
  object().setPosition(desiredPosition);
  // The camera is put down with the player, so it does not glide across the level.
  if (cameraHolder) cameraHolder->object().setPosition(desiredPosition + cameraHolder->offset);
}

void Hellucinate::pauseSanity(bool paused) {
  if (_sanity) _sanity->pauseSanity = paused;
}

}  // namespace game
