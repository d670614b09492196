#include "engine/core/clock.h"

namespace dl {

void Clock::beginFrame(float realSeconds) {
  unscaledDelta_ = fixedFrame_ ? *fixedFrame_ : (realSeconds > 0 ? realSeconds : 0);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += static_cast<double>(delta_);
  unscaledTime_ += static_cast<double>(unscaledDelta_);
  fixedAccount_ += static_cast<double>(delta_);
  ++frames_;
}

int Clock::takeFixedSteps() {
  // The tolerance keeps a frame of exactly one step (summed in floating point) from
  // missing it by a rounding error and taking two next frame.
  constexpr double kTolerance = 1e-7;
  int steps = 0;
  while (fixedAccount_ + kTolerance >= static_cast<double>(kFixedStep) && steps < kMaxFixedStepsPerFrame) {
    fixedAccount_ -= static_cast<double>(kFixedStep);
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccount_ = 0;
  if (fixedAccount_ < 0) fixedAccount_ = 0;
  return steps;
}

}  // namespace dl
