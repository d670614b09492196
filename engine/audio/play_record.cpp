#include "engine/audio/play_record.h"

#include <cstdio>

namespace dl {

std::string traceLine(const PlayRecord& r) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, " vol=%.2f pitch=%.2f", static_cast<double>(r.volume),
                static_cast<double>(r.pitch));
  return "audio: " + r.clip + " source=" + r.source + numbers;
}

}  // namespace dl
