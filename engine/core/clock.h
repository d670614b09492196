// Game time: scaled and unscaled frame time, the time scale, the frame count and the
// fixed physics step. In fixed-frame mode every frame lasts exactly the same time,
// whatever the wall clock says (headless runs, tests, replays).
#pragma once

#include <cstdint>
#include <optional>

namespace dl {

class Clock {
 public:
  static constexpr float kFixedStep = 0.02f;
  // A stall of many frames catches up at most this many physics steps in one frame.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Starts a frame that lasted `realSeconds` on the wall clock (ignored in fixed-frame mode).
  void beginFrame(float realSeconds);
  // The number of fixed steps this frame owes; taking them empties the account.
  int takeFixedSteps();

  void setFixedFrameTime(std::optional<float> seconds) { fixedFrame_ = seconds; }
  std::optional<float> fixedFrameTime() const { return fixedFrame_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

  // Scaled seconds of this frame; inside a fixed step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? (timeScale_ > 0 ? kFixedStep : 0) : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Seconds since start, scaled and unscaled.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frames_; }
  bool inFixedStep() const { return inFixedStep_; }
  void setInFixedStep(bool on) { inFixedStep_ = on; }

 private:
  std::optional<float> fixedFrame_;
  float timeScale_ = 1;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccount_ = 0;
  std::uint64_t frames_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace dl
