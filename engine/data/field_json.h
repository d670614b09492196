// Reflected field values to and from JSON, for scene files, the field dump and scripts.
// Reading is strict: a value of the wrong type, a number the field cannot hold exactly
// (3.7 or 1e300 into an integer, 300 into 8 bits, -1 into an unsigned field), an unknown
// enumeration or layer name, a missing asset or object is an error, never a converted value.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_reader.h"
#include "engine/data/project_settings.h"

namespace dl {

class SceneObject;

struct FieldReadContext {
  // Layer names for layer masks; without it only layer numbers are understood.
  const ProjectSettings* project = nullptr;
  // Where asset fields load from; without it asset fields cannot be set.
  AssetLibrary* assets = nullptr;
  // Finds an object by path; on failure returns null and says why. Without it reference
  // fields cannot be set.
  std::function<SceneObject*(std::string_view path, std::string& error)> findObject;
};

struct FieldReadResult {
  FieldValue value;
  std::string error;  // what is wrong, without the place; empty on success
  bool ok() const { return error.empty(); }
};

FieldReadResult fieldFromJson(const Json& json, const FieldType& type, const FieldReadContext& context);

// The value as a scene file would write it: references as object paths, assets as
// their paths, enumerations and layers by name.
Json fieldToJson(const FieldValue& value, const FieldType& type, const ProjectSettings* project);

// Whether values of this type point at scene objects or components (and so can only be
// read once every object of the file exists).
bool holdsReferences(const FieldType& type);

// A short human name for messages: "int (0 to 255)", "list of float", "Door reference".
std::string describeFieldType(const FieldType& type);

// The registered name of the component type a Component field holds.
std::string componentTargetName(const FieldType& type);

}  // namespace dl
