// Bounds on the time a run may be asked to cover, so a script time, a recorded frame
// number or an option can never make a run that does not end.
#pragma once

#include <cstdint>

namespace dlapp {

// Thirty days of run time: far beyond any test or soak, far below where doubles stop
// counting frames.
inline constexpr double kMaxRunSeconds = 30.0 * 24 * 3600;
// The shortest frame the program makes (its frame cap); a period below it would ask for
// more than one picture or hash per frame.
inline constexpr double kShortestFrame = 1.0 / 240.0;
// A stall never becomes a frame long enough to carry the player through a wall.
inline constexpr double kMaxFrameTime = 0.1;
// A recording covers at most thirty days of its shortest frames.
inline constexpr std::uint64_t kMaxRecordedFrame = static_cast<std::uint64_t>(kMaxRunSeconds / kShortestFrame);

}  // namespace dlapp
