// Hellucinate: the player's spell of failing senses. The view blurs and the body drags,
// the screen closes and opens like slow blinks, and during one chosen blink the player
// (and the camera with it) is put down somewhere else. Sanity stands still from the
// first blur until the focus has come back, 2 s after the last blink.
//
// StartHellucinate only makes the spell; the caller starts it on its own behaviour, so a
// trigger or an option that is destroyed mid-spell stops it where it is (sanity then
// stays paused, as nothing is left to release it).
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_body.h"
#include "engine/render/effects_profile.h"
#include "engine/render/effects_volume.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Player/Camera_Follow.h"

namespace game {

class Sanity;

class Hellucinate : public dl::Behaviour {
 public:
  // How long each part of a blink takes, and the blur before the first.
  static constexpr float kBlurLead = 0.5f;
  static constexpr float kCloseSeconds = 0.8f;
  static constexpr float kOpenSeconds = 0.8f;
  static constexpr float kOpenWait = 1.2f;
  static constexpr float kEaseSeconds = 2;
  static constexpr float kSpellDrag = 50;
  static constexpr float kSpellFocus = 1.5f;
  static constexpr float kClearFocus = 5;

  dl::Handle<Camera_Follow> cameraHolder;
  dl::Handle<dl::UiGroup> fade;
  dl::Handle<dl::EffectsVolume> volume;

  void onCreate() override;

  // The spell, not yet started: `numberOfBlinks` blinks (none for 0 or less), the move
  // while the screen is covered in blink `blinkNoToTeleport` (counted from 0; no move for
  // a number outside the blinks).
  dl::Routine StartHellucinate(std::int32_t numberOfBlinks, std::int32_t blinkNoToTeleport, dl::Vec3 desiredPosition);

  static void describe(dl::TypeBuilder<Hellucinate>& t);

 private:
  void tweenDrag(float to);
  dl::TweenBuilder tweenFocus(float to);
  void moveTo(dl::Vec3 desiredPosition);
  void pauseSanity(bool paused);

  dl::EffectsProfile::DepthOfField* _dof = nullptr;
  dl::Handle<Sanity> _sanity;
  dl::Handle<dl::PhysicsBody> _rb;
};

}  // namespace game
