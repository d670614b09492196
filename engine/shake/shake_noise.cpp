/*
 * Hashes the seed with each whole-number cell to get a slope, then blends the slopes on either
 * side of x into a smooth curve.
 */
#include "engine/shake/shake_noise.h"

#include <cmath>

namespace dl {

std::uint32_t mixBits(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

namespace {

float gradientAt(std::uint32_t seed, std::int64_t cell) {
  const std::uint32_t h = mixBits(seed ^ mixBits(static_cast<std::uint32_t>(cell)));
  return static_cast<float>(h) * (2.0f / 4294967295.0f) - 1.0f;
}

}  // namespace

float gradientNoise(std::uint32_t seed, float x) {
  const float cell = std::floor(x);
  const auto i = static_cast<std::int64_t>(cell);
  const float f = x - cell;
  const float a = gradientAt(seed, i) * f;
  const float b = gradientAt(seed, i + 1) * (f - 1);
  // Weight of the right-hand slope. At f = 0.5 it is 0.5, so slopes 1 and -1 give 2 * (0.25 +
  // 0.25) = 1, the peak.
  const float fade = f * f * f * (f * (f * 6 - 15) + 10);
  // The raw interpolation stays within [-0.5, 0.5].
  const float v = 2 * (a + (b - a) * fade);
  return v < -1 ? -1 : (v > 1 ? 1 : v);
}

}  // namespace dl
