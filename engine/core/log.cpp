/*
 * Hands each line to the sink, or to standard error without one, after any capture.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace dl {

void Log::write(std::string_view line) {
  if (capture_) captured_.emplace_back(line);
  if (sink_) {
    sink_(line);
  } else {
    // A string_view may lack a terminating zero, hence the explicit length.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : captured_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace dl
