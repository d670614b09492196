/*
 * Keeps one due time between calls and moves it on by a period, giving no deadline once that time
 * has passed.
 */
#include "app/frame_pacer.h"

namespace dlapp {

std::optional<FramePacer::Clock::time_point> FramePacer::endOfFrame(std::optional<double> period,
                                                                    Clock::time_point frameStart,
                                                                    Clock::time_point now) {
  if (!period || !(*period > 0)) return std::nullopt;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*period));
  // With a 10 ms step, a due time over 10 ms before frameStart or after now is dropped.
  if (due_ < frameStart - step || due_ > now + step) due_ = frameStart;
  due_ += step;
  if (due_ <= now) return std::nullopt;
  return due_;
}

}  // namespace dlapp
