// The description of one noise camera shake: how strong, which noise layers, how it
// rises and fades (attack, sustain, decay), and how distance weakens it.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace dl {

// One layer of smooth noise: how many wobbles per second and how far each goes.
struct ShakeNoiseLayer {
  float frequency = 10;
  float amplitude = 1;
};

// Seconds of rise to full strength, hold, and fade to nothing.
struct ShakeEnvelope {
  float attack = 0.1f;
  float sustain = 0;
  float decay = 0.4f;

  float length() const { return attack + sustain + decay; }
  // 0 to 1 at `t` seconds after the start; 0 once it is over. Rise and fade are smoothed
  // so a shake never starts or stops with a jolt.
  float at(float t) const;
};

struct ShakeParams {
  float strength = 1;
  // World units of offset, and degrees of turn, per axis at full strength.
  Vec3 positionInfluence{0.25f, 0.25f, 0};
  Vec3 rotationInfluence{0, 0, 1.5f};
  // At most CameraShaker::kMaxLayers are used.
  std::vector<ShakeNoiseLayer> layers{ShakeNoiseLayer{}};
  ShakeEnvelope envelope;
  // For a shake with a source position: full strength within `innerRadius` of the
  // camera, fading linearly to nothing at `outerRadius`.
  float innerRadius = 5;
  float outerRadius = 20;
};

}  // namespace dl
