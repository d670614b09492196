// Value curves in level data:
//   {"mode": "smooth" | "linear", "keys": [[time, value], [time, value, in, out], ...]}
// or just the list of keys (smooth). A key may also be {"time", "value", "in", "out"}
// with either tangent left out (then taken from the neighbours).
#pragma once

#include <string>

#include "engine/core/curve.h"
#include "engine/data/json_reader.h"

namespace dl {

// On failure returns false and says what is wrong in `error`.
bool curveFromJson(const Json& json, Curve& out, std::string& error);
Json curveToJson(const Curve& curve);

}  // namespace dl
