/*
 * Converts curves between JSON and memory. Reading first settles the mode and locates the key
 * list, then parses the keys into a scratch vector and builds the curve only after the last key
 * has passed, so a failed read leaves the caller's curve as it was. Error text grows on the way
 * out: the innermost problem gets its property name and then its key index in front, as in
 * "keys[2]: time: expected a number, got ...". Writing chooses a form for each key that the reader
 * accepts with the same tangents.
 */
#include "engine/data/curve_json.h"

#include "engine/data/json_numbers.h"

namespace dl {

namespace {

// Fills one key from its array or object form. A tangent is set only when the JSON gives one,
// because an absent tangent and a given zero are different things to curveToJson. On failure the
// key may be half filled; curveFromJson then drops the whole vector.
bool keyFromJson(const Json& json, CurveKey& key, std::string& error) {
  auto number = [&](const Json& j, const char* what, float& out) {
    if (jsonToFloat(j, out, error)) return true;
    error = std::string(what) + ": " + error;
    return false;
  };
  if (json.is_array()) {
    // Three elements are refused: a lone third number would not say which tangent it is.
    if (json.size() != 2 && json.size() != 4) {
      error = "expected [time, value] or [time, value, in, out], got " + describeJson(json);
      return false;
    }
    if (!number(json[0], "time", key.time) || !number(json[1], "value", key.value)) return false;
    if (json.size() == 4) {
      float in = 0, out = 0;
      if (!number(json[2], "in tangent", in) || !number(json[3], "out tangent", out)) return false;
      key.inTangent = in;
      key.outTangent = out;
    }
    return true;
  }
  if (!json.is_object()) {
    error = "expected a key point, got " + describeJson(json);
    return false;
  }
  bool hasTime = false, hasValue = false;
  for (const auto& [name, v] : json.items()) {
    float f = 0;
    if (name == "time") {
      if (!number(v, "time", key.time)) return false;
      hasTime = true;
    } else if (name == "value") {
      if (!number(v, "value", key.value)) return false;
      hasValue = true;
    } else if (name == "in") {
      if (!number(v, "in", f)) return false;
      key.inTangent = f;
    } else if (name == "out") {
      if (!number(v, "out", f)) return false;
      key.outTangent = f;
    } else {
      error = "unknown key property \"" + name + "\" (expected time, value, in, out)";
      return false;
    }
  }
  if (!hasTime || !hasValue) {
    error = "a key point needs a time and a value";
    return false;
  }
  return true;
}

}  // namespace

bool curveFromJson(const Json& json, Curve& out, std::string& error) {
  Curve::Mode mode = Curve::Mode::Smooth;
  const Json* keys = &json;
  if (json.is_object()) {
    // Cleared so that an object without "keys" is caught below instead of being taken for the list
    // itself.
    keys = nullptr;
    for (const auto& [name, v] : json.items()) {
      if (name == "mode") {
        if (v == "smooth") {
          mode = Curve::Mode::Smooth;
        } else if (v == "linear") {
          mode = Curve::Mode::Linear;
        } else {
          error = "mode: expected \"smooth\" or \"linear\", got " + describeJson(v);
          return false;
        }
      } else if (name == "keys") {
        keys = &v;
      } else {
        error = "unknown curve property \"" + name + "\" (expected mode, keys)";
        return false;
      }
    }
    if (!keys) {
      error = "a curve needs its keys";
      return false;
    }
  }
  if (!keys->is_array()) {
    error = "expected a curve (a list of keys, or {\"mode\", \"keys\"}), got " + describeJson(*keys);
    return false;
  }
  std::vector<CurveKey> points(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    if (!keyFromJson((*keys)[i], points[i], error)) {
      error = "keys[" + std::to_string(i) + "]: " + error;
      return false;
    }
  }
  out = Curve(std::move(points), mode);
  return true;
}

Json curveToJson(const Curve& curve) {
  Json keys = Json::array();
  for (const CurveKey& k : curve.keys()) {
    if (!k.inTangent && !k.outTangent) {
      keys.push_back({floatToJson(k.time), floatToJson(k.value)});
    } else if (k.inTangent && k.outTangent) {
      keys.push_back(
          {floatToJson(k.time), floatToJson(k.value), floatToJson(*k.inTangent), floatToJson(*k.outTangent)});
    } else {
      // An array cannot leave out just one tangent, so this key becomes an object: time 1, value 2
      // and only an in tangent of 0.5 give "time", "value" and "in", with no "out".
      Json key = {{"time", floatToJson(k.time)}, {"value", floatToJson(k.value)}};
      if (k.inTangent) key["in"] = floatToJson(*k.inTangent);
      if (k.outTangent) key["out"] = floatToJson(*k.outTangent);
      keys.push_back(std::move(key));
    }
  }
  return {{"mode", curve.mode() == Curve::Mode::Linear ? "linear" : "smooth"}, {"keys", std::move(keys)}};
}

}  // namespace dl
