// Reads a value written in a JSON data file as a reflected field's value, with the strict
// checks nlohmann does not make on its own (no silent truncation, ranges, array sizes).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/asset.h"
#include "engine/core/field_value.h"
#include "engine/core/type_registry.h"

namespace dl {

// The reason a value does not fit; the caller adds where it was.
struct JsonFieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether values of this kind can be written by animation (keys, event arguments).
bool animatableKind(FieldKind kind);

// Numbers as double, integers and enumerations as int64_t, vectors from arrays
// ([x, y], [x, y] or [x, y, z], [r, g, b] or [r, g, b, a]), assets from a path
// (loaded through `assets` by the type's asset kind; null or "" is no asset).
FieldValue readFieldValue(const nlohmann::json& j, const FieldType& type, AssetLibrary& assets);

}  // namespace dl
