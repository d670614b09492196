// Holds the main loop to a frame rate: each frame is due one period after the last one
// was due, so sleeps that overshoot a little do not add up to a slower rate; after a
// stall, or a change of rate, the rhythm starts again from the frame at hand.
#pragma once

#include <chrono>
#include <optional>

namespace dlapp {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the frame that started at `frameStart` may end, with `now` the time its work
  // is done; empty (no wait) without a period.
  std::optional<Clock::time_point> endOfFrame(std::optional<double> period, Clock::time_point frameStart,
                                              Clock::time_point now);

 private:
  Clock::time_point due_{};
};

}  // namespace dlapp
