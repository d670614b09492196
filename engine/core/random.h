// The game's one seedable random generator (xoshiro256**), identical on every machine.
#pragma once

#include <cstdint>

namespace dl {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint64_t next();
  // A float between a and b, both included.
  float range(float a, float b);
  // A whole number from a up to but not including b; a when b <= a.
  int range(int a, int b);
  // A float in [0, 1], both included.
  float value();

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t s_[4] = {};
};

}  // namespace dl
