// Smooth one-dimensional gradient noise, a pure function of a seed and a position: the
// same seed gives the same wobble on every run and every machine.
#pragma once

#include <cstdint>

namespace dl {

std::uint32_t mixBits(std::uint32_t x);
// A value in [-1, 1] that changes smoothly with x; 0 at every whole x.
float gradientNoise(std::uint32_t seed, float x);

}  // namespace dl
