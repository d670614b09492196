/*
 * Formats one PlayRecord as a single line of text, adding position and fade for placed sources.
 */
#include "engine/audio/play_record.h"

#include <cmath>
#include <cstdio>

namespace dl {

std::string traceLine(const PlayRecord& r) {
  char numbers[128];
  // A pan of -0.004 would print as -0.00, so anything that rounds to zero is replaced by plain 0.
  int n = std::snprintf(numbers, sizeof numbers, " vol=%.2f pitch=%.2f pan=%.2f", static_cast<double>(r.volume),
                        static_cast<double>(r.pitch), std::fabs(r.pan) < 0.005f ? 0.0 : static_cast<double>(r.pan));
  // snprintf returns the length it needed, so appending is allowed only if the first part fitted.
  if (r.spatial && n > 0 && static_cast<std::size_t>(n) < sizeof numbers)
    std::snprintf(numbers + n, sizeof numbers - static_cast<std::size_t>(n), " at=%.1f,%.1f heard=%.2f",
                  static_cast<double>(r.at.x), static_cast<double>(r.at.y), static_cast<double>(r.heard));
  return "audio: " + r.clip + " source=" + r.source + numbers;
}

}  // namespace dl
