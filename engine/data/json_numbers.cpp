/*
 * Moves numbers between JSON and C++ types without silent wrapping or overflow. The readers check
 * before they convert and write `out` only on success, so a caller's default survives a failure.
 */
#include "engine/data/json_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dl {

bool jsonToFloat(const Json& json, float& out, std::string& error) {
  if (!json.is_number()) {
    error = "expected a number, got " + describeJson(json);
    return false;
  }
  const double v = json.get<double>();
  // Tested as a double, because narrowing an out-of-range value is undefined. Rounding to the
  // nearest float is accepted.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    error = describeJson(json) + " is out of range for a float";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool jsonToInt(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) {
  auto range = [min, max] { return " (" + std::to_string(min) + " to " + std::to_string(max) + ")"; };
  if (json.is_number_unsigned()) {
    const std::uint64_t u = json.get<std::uint64_t>();
    // A negative max cast to unsigned would become huge and let everything through, so it is
    // tested first.
    if (max < 0 || u > static_cast<std::uint64_t>(max)) {
      error = describeJson(json) + " is out of range" + range();
      return false;
    }
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (json.is_number_integer()) {
    const std::int64_t i = json.get<std::int64_t>();
    if (i < min || i > max) {
      error = describeJson(json) + " is out of range" + range();
      return false;
    }
    out = i;
    return true;
  }
  if (json.is_number_float()) {
    const double d = json.get<double>();
    // 3.0 passes and 3.7 does not. 1e300 is whole too, so the range test must come before the
    // cast.
    if (std::trunc(d) != d) {
      error = "expected a whole number, got " + describeJson(json);
      return false;
    }
    // Compared as doubles: every bound of a field of at most 32 bits is exact in a double.
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
      error = describeJson(json) + " is out of range" + range();
      return false;
    }
    out = static_cast<std::int64_t>(d);
    return true;
  }
  error = "expected a whole number, got " + describeJson(json);
  return false;
}

// Goes through the shortest text that identifies the float, so 0.1f is written as 0.1 and not as
// 0.10000000149011612.
Json floatToJson(float value) {
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double widened = value;
  std::from_chars(text, end, widened);  // locale-independent, unlike strtod
  return Json(widened);
}

}  // namespace dl
