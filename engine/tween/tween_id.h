// The id a started tween is known by, for code that keeps one across frames without
// pulling in the runner.
#pragma once

#include <cstdint>

namespace dl {

using TweenId = std::uint64_t;  // 0 is no tween

}  // namespace dl
