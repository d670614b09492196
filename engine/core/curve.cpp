/*
 * Evaluates a curve by finding the two keys around a time and blending their values, in a straight
 * line or along a cubic Hermite segment. The search relies on the constructor having sorted the
 * keys by time.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace dl {

Curve::Curve(std::vector<CurveKey> keys, Mode mode) : keys_(std::move(keys)), mode_(mode) {
  // Stable, so keys that share a time keep their given order. That makes a step: the curve reaches
  // the first one's value and continues from the last one's.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  return Curve({{t0, v0, {}, {}}, {t1, v1, {}, {}}}, Mode::Linear);
}

// A missing tangent is the slope of the chord through the neighbours (Catmull-Rom style),
// and flat at the curve's ends.
float Curve::autoTangent(std::size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const float dt = keys_[i + 1].time - keys_[i - 1].time;
  return dt == 0 ? 0 : (keys_[i + 1].value - keys_[i - 1].value) / dt;
}

float Curve::tangentOut(std::size_t i) const { return keys_[i].outTangent.value_or(autoTangent(i)); }
float Curve::tangentIn(std::size_t i) const { return keys_[i].inTangent.value_or(autoTangent(i)); }

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than t. With keys at 0, 1 and 3, t = 2 gives i1 = 2 and i0 = 1.
  const auto upper =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const std::size_t i1 = static_cast<std::size_t>(upper - keys_.begin());
  const std::size_t i0 = i1 - 1;
  const CurveKey& a = keys_[i0];
  const CurveKey& b = keys_[i1];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (t - a.time) / span;
  if (mode_ == Mode::Linear) return a.value + (b.value - a.value) * s;
  // Tangents are value per unit of time, but s runs from 0 to 1, so a slope of 3 over a span of 2
  // becomes 6.
  const float m0 = tangentOut(i0) * span;
  const float m1 = tangentIn(i1) * span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

}  // namespace dl
