/*
 * Switches all the effects off at once, leaving their parameters at the defaults, and turns the
 * focus distance into a blur strength.
 */
#include "engine/render/effects_profile.h"

#include <algorithm>

namespace dl {

EffectsProfile EffectsProfile::allOff() {
  EffectsProfile p;
  p.vignette.on = p.filmGrain.on = p.depthOfField.on = p.bloom.on = false;
  p.colorAdjustments.on = p.motionBlur.on = p.lensDistortion.on = p.chromaticAberration.on = false;
  return p;
}

float EffectsProfile::depthOfFieldStrength() const {
  if (!depthOfField.on) return 0;
  constexpr float kSharpFrom = 5.0f, kStrongAt = 1.5f;
  // Linear in between: a distance of 3.25 gives 1.75 / 3.5 = 0.5.
  return std::clamp((kSharpFrom - depthOfField.focusDistance) / (kSharpFrom - kStrongAt), 0.0f, 1.0f);
}

}  // namespace dl
