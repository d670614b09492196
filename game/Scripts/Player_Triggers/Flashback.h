// Flashback: the player's look while remembering. It listens to the zones in
// `flashBackTriggers`; at a zone's start the flash covers the screen while the view
// narrows to 52 degrees, and under the cover the world turns grey (`minSat`) and warped
// (`minLensDistort`, colour fringes, motion blur) and the body drags; then the flash
// clears. At the zone's end the same flash brings back the normal look: 50 degrees, lens
// distortion -0.1, no fringes, no blur, no drag, and the saturation the profile had when
// this behaviour was created.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/curve.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_body.h"
#include "engine/render/effects_profile.h"
#include "engine/render/effects_volume.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Player_Triggers/FlashbackTrigger.h"

namespace game {

class Flashback : public dl::Behaviour {
 public:
  static constexpr float kRememberingFieldOfView = 52;
  static constexpr float kNormalFieldOfView = 50;
  static constexpr float kNormalLensDistort = -0.1f;
  static constexpr float kRememberingDrag = 50;

  dl::Handle<dl::EffectsVolume> volume;
  float minSat = -100;
  float minLensDistort = -0.4f;
  dl::Handle<dl::UiGroup> flashCanvas;
  float fadeInTime = 0;
  float fadeOutTime = 0;
  // Easings of the flash (progress 0-1 to eased progress); empty ones use the default.
  dl::Curve FadeInCurve;
  dl::Curve FadeOutCurve;
  std::vector<dl::Handle<FlashbackTrigger>> flashBackTriggers;

  void onCreate() override;

  void OnFlashTrigger(dl::Component* sender, const FlashbackTrigger::FlashTriggerInfo& e);

  float originalSaturation() const { return _satOrgVal; }

  static void describe(dl::TypeBuilder<Flashback>& t);

 private:
  dl::Routine StartFlashBack();
  dl::Routine StopFlashBack();
  // The flash closing (with the field of view easing to `fieldOfView`) or opening.
  void coverFlash(float fieldOfView);
  void clearFlash();
  void setLook(float saturation, float lensDistort, float fringes, float blur, float drag);

  dl::Handle<dl::PhysicsBody> _rb;
  float _satOrgVal = 0;
  dl::EffectsProfile::ColorAdjustments* _colorAdjustments = nullptr;
  dl::EffectsProfile::MotionBlur* _motionBlur = nullptr;
  dl::EffectsProfile::LensDistortion* _lensDistortion = nullptr;
  dl::EffectsProfile::ChromaticAberration* _chromaticAberration = nullptr;
};

}  // namespace game
