/*
 * Expands one 64-bit seed into four state words and draws reproducible integers and floats from
 * them; every draw advances the shared state, so the order of calls decides the results.
 */
#include "engine/core/random.h"

namespace dl {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // The state must not be all zeros, or next() would return 0 forever; four successive splitmix
  // outputs always differ.
  for (auto& s : s_) s = splitmix(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

float Random::value() {
  // 24 bits over (2^24 - 1) reaches both 0 and 1 exactly.
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(next() >> 40) * kScale;
}

float Random::range(float a, float b) {
  const float u = value();
  if (u == 1.0f) return b;
  return a + (b - a) * u;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Scales the top 32 bits to the span: for range(2, 5) and a half-way draw of 2^31, 3 * 2^31 >>
  // 32 is 1, giving 3.
  const std::uint64_t pick = ((next() >> 32) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

}  // namespace dl
