/*
 * Turns a JSON text into shake parameters and hooks that up as an asset loader. Parsing starts
 * from a default ShakeParams and overwrites one field per key found, with small readers that check
 * type and range. The first failure ends the parse, and its message passes up through the shared
 * error string to the loader, which puts the file path in front.
 */
#include "engine/shake/shake_preset.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/text_file.h"
#include "engine/data/json_reader.h"

namespace dl {

namespace {

using Json = nlohmann::json;

// Writes `out` only on success, so a refused value leaves the default there. The 1e30 limit lies
// well inside float range, which keeps the narrowing cast from overflowing.
bool readNumber(const Json& j, const std::string& where, float& out, std::string& error, bool nonNegative = false) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) {
    error = "'" + where + "' must be a number";
    return false;
  }
  const double v = j.get<double>();
  if (std::fabs(v) > 1e30 || (nonNegative && v < 0)) {
    error = "'" + where + "' is out of range";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool readVec3(const Json& j, const std::string& where, Vec3& out, std::string& error) {
  if (!j.is_array() || j.size() != 3) {
    error = "'" + where + "' must be a list of 3 numbers";
    return false;
  }
  // A bad second or third number leaves `out` partly written; this does no harm because
  // parseShakeParams then drops the whole result.
  return readNumber(j[0], where + "[0]", out.x, error) && readNumber(j[1], where + "[1]", out.y, error) &&
         readNumber(j[2], where + "[2]", out.z, error);
}

bool readLayers(const Json& j, std::vector<ShakeNoiseLayer>& out, std::string& error) {
  if (!j.is_array()) {
    error = "'layers' must be a list";
    return false;
  }
  // Drops the default layer, so a given list replaces it rather than adding to it. An empty list
  // is accepted and yields a shake with no noise, hence no movement.
  out.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = "layers[" + std::to_string(i) + "]";
    if (!j[i].is_object()) {
      error = "'" + at + "' must be an object with frequency and amplitude";
      return false;
    }
    // Starts from the layer defaults: {"frequency": 12} alone gets amplitude 1. A negative
    // amplitude is allowed, a negative frequency is not.
    ShakeNoiseLayer layer;
    for (const auto& [key, value] : j[i].items()) {
      if (key == "frequency") {
        if (!readNumber(value, at + ".frequency", layer.frequency, error, true)) return false;
      } else if (key == "amplitude") {
        if (!readNumber(value, at + ".amplitude", layer.amplitude, error)) return false;
      } else {
        error = "unknown key '" + at + "." + key + "'";
        return false;
      }
    }
    out.push_back(layer);
  }
  return true;
}

}  // namespace

std::optional<ShakeParams> parseShakeParams(std::string_view text, std::string& error) {
  JsonReadResult read = parseJsonStrict(text);
  if (!read.ok()) {
    error = "not valid JSON: " + read.error;
    return std::nullopt;
  }
  const Json& root = read.value;
  if (!root.is_object()) {
    error = "the top level must be an object";
    return std::nullopt;
  }
  ShakeParams p;
  for (const auto& [key, value] : root.items()) {
    bool ok;
    if (key == "strength")
      ok = readNumber(value, key, p.strength, error);
    else if (key == "positionInfluence")
      ok = readVec3(value, key, p.positionInfluence, error);
    else if (key == "rotationInfluence")
      ok = readVec3(value, key, p.rotationInfluence, error);
    else if (key == "layers")
      ok = readLayers(value, p.layers, error);
    else if (key == "attack")
      ok = readNumber(value, key, p.envelope.attack, error, true);
    else if (key == "sustain")
      ok = readNumber(value, key, p.envelope.sustain, error, true);
    else if (key == "decay")
      ok = readNumber(value, key, p.envelope.decay, error, true);
    else if (key == "innerRadius")
      ok = readNumber(value, key, p.innerRadius, error, true);
    else if (key == "outerRadius")
      ok = readNumber(value, key, p.outerRadius, error, true);
    else {
      // Refusing unknown keys brings a misspelt name to light instead of quietly leaving its
      // default in force.
      error = "unknown key '" + key + "'";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  // The two radii are not checked against each other; CameraShaker::attenuation turns an outer
  // radius at or below the inner one into a hard edge.
  return p;
}

void registerShakeAssets(AssetLibrary& assets) {
  assets.registerLoader(ShakePreset::kAssetKind, [](AssetLibrary&, const std::string& fullPath) -> AssetLoadResult {
    TextFileRead file = readTextFile(fullPath, file_caps::kData);
    if (!file.ok()) return {nullptr, file.error};
    std::string error;
    auto params = parseShakeParams(file.text, error);
    // A null asset together with a message reports failure; success below returns the preset with
    // an empty message.
    if (!params) return {nullptr, fullPath + ": " + error};
    auto preset = std::make_shared<ShakePreset>();
    preset->params = std::move(*params);
    return {preset, {}};
  });
}

}  // namespace dl
