// Value curve: a function of one float given by key points. Between keys it is a cubic
// Hermite segment (smooth by default, tangents from the neighbours when not given) or a
// straight line; outside the first and last key it holds the end value.
#pragma once

#include <optional>
#include <vector>

namespace dl {

struct CurveKey {
  float time = 0;
  float value = 0;
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

class Curve {
 public:
  enum class Mode { Smooth, Linear };

  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys, Mode mode = Mode::Smooth);
  static Curve linear(float t0, float v0, float t1, float v1);

  float evaluate(float t) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  Mode mode() const { return mode_; }
  bool empty() const { return keys_.empty(); }

 private:
  float autoTangent(std::size_t i) const;
  float tangentOut(std::size_t i) const;
  float tangentIn(std::size_t i) const;
  std::vector<CurveKey> keys_;
  Mode mode_ = Mode::Smooth;
};

}  // namespace dl
