/*
 * Turns one JSON value into the value a reflected field holds, or throws JsonFieldError saying
 * what is wrong with it. readFieldValue() chooses by the field's kind and passes numbers to
 * readFloat(), readInt() or readNumbers(), which check type, range and array length before
 * converting. Nothing is kept between calls, but an asset field is loaded through the AssetLibrary
 * while it is read.
 */
#include "engine/anim/json_field_reader.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace dl {

namespace {

using nlohmann::json;

// Messages quote at most 40 characters: a longer text keeps its first 37 and gets three dots.
std::string describe(const json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

float readFloat(const json& j) {
  if (!j.is_number()) throw JsonFieldError("expected a number, found " + describe(j));
  const double v = j.get<double>();
  // The limit lies a little below the largest float (about 3.4e38), so the cast cannot overflow:
  // 1e39 is refused although it is a valid double.
  if (!std::isfinite(v) || std::abs(v) > 3.0e38) throw JsonFieldError("number out of range: " + describe(j));
  return static_cast<float>(v);
}

// An array of `min`..`max` numbers.
std::vector<float> readNumbers(const json& j, std::size_t min, std::size_t max, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max)
    throw JsonFieldError(std::string("expected ") + what + ", found " + describe(j));
  std::vector<float> out;
  for (const auto& e : j) out.push_back(readFloat(e));
  return out;
}

std::int64_t readInt(const json& j, const FieldType& type) {
  // 3.0 is refused too, since the parser stores it as a floating-point number.
  if (!j.is_number_integer()) throw JsonFieldError("expected a whole number, found " + describe(j));
  // The parser stores whole numbers without a minus sign as unsigned. One above the int64 range
  // would turn negative in the conversion below, so it is compared while still unsigned.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(type.maxInt))
    throw JsonFieldError("number out of range: " + describe(j));
  const auto v = j.get<std::int64_t>();
  if (v < type.minInt || v > type.maxInt)
    throw JsonFieldError(describe(j) + " is outside " + std::to_string(type.minInt) + ".." +
                         std::to_string(type.maxInt));
  return v;
}

}  // namespace

// Keep this list equal to the cases of readFieldValue(): a kind accepted here but missing there
// ends in its throwing default.
bool animatableKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::Float:
    case FieldKind::String:
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Color:
    case FieldKind::Enum:
    case FieldKind::Asset:
      return true;
    default:
      return false;
  }
}

FieldValue readFieldValue(const json& j, const FieldType& type, AssetLibrary& assets) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) throw JsonFieldError("expected true or false, found " + describe(j));
      return j.get<bool>();
    case FieldKind::Int:
      return readInt(j, type);
    case FieldKind::Float:
      // The trip through float rounds the value to float precision: 0.1 arrives as about
      // 0.1000000015.
      return static_cast<double>(readFloat(j));
    case FieldKind::String:
      if (!j.is_string()) throw JsonFieldError("expected a string, found " + describe(j));
      return j.get<std::string>();
    case FieldKind::Vec2: {
      const auto n = readNumbers(j, 2, 2, "[x, y]");
      return Vec2{n[0], n[1]};
    }
    case FieldKind::Vec3: {
      const auto n = readNumbers(j, 2, 3, "[x, y] or [x, y, z]");
      return Vec3{n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
    }
    case FieldKind::Color: {
      const auto n = readNumbers(j, 3, 4, "[r, g, b] or [r, g, b, a]");
      return Color{n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
    }
    case FieldKind::Enum: {
      if (!j.is_string()) throw JsonFieldError("expected the name of a value, found " + describe(j));
      const auto name = j.get<std::string>();
      for (const auto& e : type.enumEntries)
        if (e.name == name) return e.value;
      throw JsonFieldError("'" + name + "' is not one of the values of this field");
    }
    case FieldKind::Asset: {
      // Returns before the library is asked, so a field without an asset is not a load error.
      if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return AssetValue{};
      if (!j.is_string()) throw JsonFieldError("expected the path of a " + type.targetName + ", found " + describe(j));
      const auto path = j.get<std::string>();
      AssetLoadResult loaded = assets.load(type.targetName, path);
      if (!loaded.error.empty()) throw JsonFieldError(loaded.error);
      return AssetValue{path, loaded.data};
    }
    default:
      throw JsonFieldError(std::string("fields of kind ") + fieldKindName(type.kind) + " cannot be animated");
  }
}

}  // namespace dl
