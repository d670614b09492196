/*
 * Checks how frame times become fixed steps, scaled time and unscaled time. The scene tests tick a
 * scene whose recorder component counts its steps and frames, then read the clock in the context
 * they gave that scene. One test drives a bare clock through beginFrame instead, with no scene
 * around it.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "support/step_log.h"

namespace {

struct FixedStepCase {
  float frameSeconds;
  int frames;
  int expectedSteps;
};

class FixedStepsPerFrame : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepsPerFrame, StepsMatchTheElapsedTime) {
  const auto c = GetParam();
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& r = scene.create("A").add<dltest::StepRecorder>();
  for (int i = 0; i < c.frames; ++i) scene.tick(c.frameSeconds);
  EXPECT_EQ(r.fixedSteps, c.expectedSteps);
  EXPECT_EQ(r.frames, c.frames);
}

// The step is 0.02 s, and time left over after a frame carries into the next: 20 frames of 0.05 s
// make 1 s and so 50 steps, though no single frame holds a whole number of them. Ten frames of
// 0.001 s reach just 0.01 s, which is less than one step.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepsPerFrame,
                         ::testing::Values(FixedStepCase{1.0f / 60.0f, 60, 50},    // 1 s at 60 fps
                                           FixedStepCase{1.0f / 144.0f, 144, 50},  // 1 s at 144 fps
                                           FixedStepCase{0.02f, 50, 50},           // exactly one per frame
                                           FixedStepCase{0.05f, 20, 50},           // 2.5 per frame
                                           FixedStepCase{0.001f, 10, 0},           // too short for a step
                                           // A 2 s stall is capped, not caught up.
                                           FixedStepCase{2.0f, 1, dl::Clock::kMaxFixedStepsPerFrame}));

TEST(Clock, TimeScaleZeroStopsFixedStepsButNotFrames) {
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& r = scene.create("A").add<dltest::StepRecorder>();
  ctx.clock.setTimeScale(0);
  for (int i = 0; i < 30; ++i) scene.tick(1.0f / 60.0f);
  EXPECT_EQ(r.fixedSteps, 0);
  EXPECT_EQ(r.frames, 30);
  EXPECT_EQ(ctx.clock.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(ctx.clock.unscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(ctx.clock.time(), 0.0);
  // 30 frames of 1/60 s add up to 0.5 s; the tolerance absorbs the rounding of the repeated sums.
  EXPECT_NEAR(ctx.clock.unscaledTime(), 0.5, 1e-6);
}

TEST(Clock, FixedFrameModeIgnoresTheWallClock) {
  dl::Clock clock;
  clock.setFixedFrameTime(1.0f / 60.0f);
  clock.beginFrame(3.0f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1.0f / 60.0f);
  clock.setTimeScale(0.5f);
  clock.beginFrame(0.0f);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f / 60.0f);
  EXPECT_EQ(clock.frameCount(), 2u);
  // A negative scale is stored as 0, so time cannot run backwards.
  clock.setTimeScale(-3);
  EXPECT_EQ(clock.timeScale(), 0.0f);
}

TEST(Clock, DeltaInsideAFixedStepIsTheFixedStep) {
  struct Probe : dl::Behaviour {
    // Starts at a value no step can produce, so a hook that did not run shows up as -1.
    float seen = -1;
    void onFixedStep() override { seen = clock().deltaTime(); }
  };
  dl::EngineContext ctx;
  dl::Scene scene("T", ctx);
  auto& p = scene.create("A").add<Probe>();
  scene.tick(0.05f);
  EXPECT_FLOAT_EQ(p.seen, 0.02f);
  EXPECT_FLOAT_EQ(ctx.clock.deltaTime(), 0.05f);
}

}  // namespace
