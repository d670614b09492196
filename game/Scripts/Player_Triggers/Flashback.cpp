/*
 * Switches the player between a normal and a remembering look, hiding the change behind a flash. A
 * zone's event starts one of two routines with the same order: cover, wait `fadeInTime`, swap the
 * look, uncover. That wait equals the length of the covering fade, so the swap happens when the
 * cover is complete.
 */
#include "game/Scripts/Player_Triggers/Flashback.h"

#include "engine/core/scene.h"
#include "engine/render/view_camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Flashback::describe(dl::TypeBuilder<Flashback>& t) {
  t.field("volume", &Flashback::volume);
  t.field("minSat", &Flashback::minSat);
  t.field("minLensDistort", &Flashback::minLensDistort);
  t.field("flashCanvas", &Flashback::flashCanvas);
  t.field("fadeInTime", &Flashback::fadeInTime);
  t.field("fadeOutTime", &Flashback::fadeOutTime);
  t.field("FadeInCurve", &Flashback::FadeInCurve);
  t.field("FadeOutCurve", &Flashback::FadeOutCurve);
  t.field("flashBackTriggers", &Flashback::flashBackTriggers);
}

void Flashback::onCreate() {
  _rb = object().find<dl::PhysicsBody>();
  if (volume) {
    dl::EffectsProfile& profile = volume->profile;
    _colorAdjustments = &profile.colorAdjustments;
    _motionBlur = &profile.motionBlur;
    _lensDistortion = &profile.lensDistortion;
    _chromaticAberration = &profile.chromaticAberration;
    // Read at creation, before a zone can change it; reading it later could take the grey value
    // for the normal one.
    _satOrgVal = _colorAdjustments->saturation;
  }
  for (const dl::Handle<FlashbackTrigger>& zone : flashBackTriggers)
    if (zone) zone->OnFlashTrigger.subscribe(this, &Flashback::OnFlashTrigger);
}

// The routines run on this behaviour, not on the zone, so the closing flash goes on after the zone
// has removed its own object.
void Flashback::OnFlashTrigger(dl::Component* /*sender*/, const FlashbackTrigger::FlashTriggerInfo& e) {
  if (e.isStart)
    startRoutine(StartFlashBack());
  else
    startRoutine(StopFlashBack());
}

// With fades of 0.5 and 1 s, the look swaps at 0.5 s and the screen is clear at 1.5 s, before the
// zone's first clip at 2.25 s.
dl::Routine Flashback::StartFlashBack() {
  coverFlash(kRememberingFieldOfView);
  co_await dl::wait(fadeInTime);
  setLook(minSat, minLensDistort, 1, 1, kRememberingDrag);
  clearFlash();
  co_await dl::wait(fadeOutTime);
}

dl::Routine Flashback::StopFlashBack() {
  coverFlash(kNormalFieldOfView);
  co_await dl::wait(fadeInTime);
  // Only the saturation returns to its value from the profile; the rest go to fixed values, so a
  // profile that began with fringes of 0.2 ends at 0.
  setLook(_satOrgVal, kNormalLensDistort, 0, 0, 0);
  clearFlash();
  co_await dl::wait(fadeOutTime);
}

void Flashback::coverFlash(float fieldOfView) {
  dl::Scene& s = *scene();
  if (flashCanvas) {
    dl::TweenBuilder fade = dl::fadeTo(s, *flashCanvas, 1, fadeInTime);
    if (!FadeInCurve.empty()) fade.ease(FadeInCurve);
  }
  // The camera may sit on a child of the tagged object (a holder that shakes or jolts it).
  dl::SceneObject* cameraObject = s.findWithTag("MainCamera");
  // The field of view eases while the cover is still closing, with the default easing and not
  // `FadeInCurve`.
  if (dl::ViewCamera* camera = cameraObject ? cameraObject->findInChildren<dl::ViewCamera>() : nullptr)
    dl::tweenFloat(
        s, *camera, [](dl::ViewCamera& c) { return c.fieldOfView; },
        [](dl::ViewCamera& c, float v) { c.fieldOfView = v; }, fieldOfView, fadeInTime);
}

void Flashback::clearFlash() {
  if (!flashCanvas) return;
  dl::TweenBuilder fade = dl::fadeTo(*scene(), *flashCanvas, 0, fadeOutTime);
  if (!FadeOutCurve.empty()) fade.ease(FadeOutCurve);
}

// Values jump instead of easing, which is why callers wait for the cover. Drag needs only a body,
// so it changes even without a volume.
void Flashback::setLook(float saturation, float lensDistort, float fringes, float blur, float drag) {
  if (_colorAdjustments) _colorAdjustments->saturation = saturation;
  if (_lensDistortion) _lensDistortion->intensity = lensDistort;
  if (_chromaticAberration) _chromaticAberration->intensity = fringes;
  if (_motionBlur) _motionBlur->intensity = blur;
  if (_rb) _rb->linearDrag = drag;
}

}  // namespace game
