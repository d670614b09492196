// The frame cap's pacing: frames held to the period, overshoots that do not add up, a
// stall that restarts the rhythm, and no wait without a cap or for a frame already late.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = dlapp::FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, FramesAreHeldToThePeriodAndOvershootsDoNotAddUp) {
  dlapp::FramePacer pacer;
  const double period = 1.0 / 30;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
  Clock::time_point start{milliseconds(1000)};
  const Clock::time_point first = start;
  for (int frame = 1; frame <= 30; ++frame) {
    // Each frame's work takes 5 ms, and each sleep wakes 2 ms late.
    const auto end = pacer.endOfFrame(period, start, start + milliseconds(5));
    ASSERT_TRUE(end) << "frame " << frame;
    EXPECT_EQ(*end, first + frame * step) << "frame " << frame;
    start = *end + milliseconds(2);
  }
}

TEST(FramePacer, NoCapALateFrameAndAStall) {
  dlapp::FramePacer pacer;
  const Clock::time_point t{milliseconds(500)};
  EXPECT_FALSE(pacer.endOfFrame(std::nullopt, t, t + milliseconds(1))) << "no cap, no wait";
  EXPECT_FALSE(pacer.endOfFrame(1.0 / 60, t, t + milliseconds(40))) << "a frame longer than the period goes on at once";
  // After a stall of a second the next frame is held from its own start, not hurried to
  // catch up the frames that never were.
  const Clock::time_point later = t + milliseconds(1040);
  const auto end = pacer.endOfFrame(1.0 / 60, later, later + milliseconds(1));
  ASSERT_TRUE(end);
  EXPECT_NEAR(std::chrono::duration<double>(*end - later).count(), 1.0 / 60, 1e-6);
}

}  // namespace
