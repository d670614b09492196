// Exact number conversions from JSON: a value the target cannot hold is an error, not a
// rounded, wrapped or clamped number.
#pragma once

#include <cstdint>
#include <string>

#include "engine/data/json_reader.h"

namespace dl {

// Any finite JSON number within single precision's range.
bool jsonToFloat(const Json& json, float& out, std::string& error);

// A whole number within [min, max]; a float is accepted only when it is whole (2.0).
bool jsonToInt(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error);

// A float as the shortest decimal that reads back to the same float (0.1f dumps as 0.1,
// not 0.10000000149011612).
Json floatToJson(float value);

}  // namespace dl
