// A reflected field's value in a form that any field can be read into or written from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/layer_mask.h"
#include "engine/core/math.h"

namespace dl {

class SceneObject;
class Component;

struct AssetValue {
  std::string path;
  std::shared_ptr<const void> data;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;

struct FieldValue {
  // Integers and enumerations as int64_t, floats as double, references as raw pointers
  // (valid for the moment of the read or write only).
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec2, Vec3, Color, SceneObject*,
                               Component*, AssetValue, Curve, LayerMask, FieldList>;
  Storage value;

  FieldValue() = default;
  template <class T>
  requires std::is_constructible_v<Storage, T> FieldValue(T v) : value(std::move(v)) {}

  template <class T>
  const T* as() const {
    return std::get_if<T>(&value);
  }
  template <class T>
  T* as() {
    return std::get_if<T>(&value);
  }
};

}  // namespace dl
