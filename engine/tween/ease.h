// Easing: maps a tween's progress (0 to 1) to the eased progress. The names are the
// ones level data writes ("Linear", "InOutSine", ...).
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/core/type_registry.h"

namespace dl {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// The easing of every tween that does not name one. Out-quad: it leaves at once and
// settles gently, which suits the many tweens started anew every frame toward a moving
// target (the restarted tween never shows a slow start), and fades that must react at once.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBack) + 1;

const char* easeName(Ease ease);

// Eased progress for t in [0, 1]; t is clamped, and the end points are exact (0 and 1).
inline float evaluateEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr float kBack = 1.70158f;
  constexpr float kBackInOut = kBack * 1.525f;
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack:
      return 1 - u * u * ((kBack + 1) * u - kBack);
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float s = 2 * t;
        return s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
      }
      const float s = 2 * u;
      return 1 - s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
    }
  }
  return t;
}

template <>
struct EnumNames<Ease> {
  static std::vector<EnumEntry> entries();
};

}  // namespace dl
