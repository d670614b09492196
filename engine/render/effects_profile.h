// The screen effects the renderer applies after the scene is drawn. Each effect has an on
// switch and its parameters; the renderer reads them every frame, so tweens drive them.
#pragma once

#include "engine/core/math.h"

namespace dl {

struct EffectsProfile {
  struct Vignette {
    bool on = true;
    float intensity = 0;      // 0 none .. 1 corners black
    float smoothness = 0.5f;  // 0 hard edge .. 1 soft
    Color color{0, 0, 0, 1};
  } vignette;
  struct FilmGrain {
    bool on = true;
    float intensity = 0;  // 0..1, animated noise
  } filmGrain;
  // Focus distance in world units: 5 or more is sharp, blur grows below it and is strong
  // at 1.5 (fully blurred at 1.5 and below).
  struct DepthOfField {
    bool on = true;
    float focusDistance = 10;
  } depthOfField;
  struct Bloom {
    bool on = true;
    float intensity = 1;
    float threshold = 0.9f;
  } bloom;
  struct ColorAdjustments {
    bool on = true;
    float saturation = 0;  // -100 grey .. +100 doubled
    float exposure = 0;    // stops: +1 doubles the light of the picture, -1 halves it
  } colorAdjustments;
  struct MotionBlur {
    bool on = true;
    float intensity = 0;  // 0..1, share of earlier frames kept
  } motionBlur;
  struct LensDistortion {
    bool on = true;
    float intensity = 0;  // -1..1, negative bulges the middle (barrel), positive pinches
  } lensDistortion;
  struct ChromaticAberration {
    bool on = true;
    float intensity = 0;  // 0..1, colour fringes towards the edges
  } chromaticAberration;

  // Every effect switched off (a scene without a volume).
  static EffectsProfile allOff();
  // 0 sharp .. 1 strongly blurred, from the focus distance (see DepthOfField).
  float depthOfFieldStrength() const;
};

}  // namespace dl
