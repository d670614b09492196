// Reading and writing reflected fields by name at run time: the dump of an object's
// fields, the script commands that set them, and a walk over every field of a scene in
// a fixed order (for state hashes). Fields are named "Component.field", or
// "Component[1].field" for the second component of that type on the object.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_reader.h"
#include "engine/data/project_settings.h"

namespace dl {

struct FieldLookup {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
  std::string error;  // empty when found
  bool ok() const { return error.empty(); }
};

FieldLookup findField(const SceneObject& object, std::string_view componentDotField);

struct FieldDump {
  Json value;
  std::string error;  // "OBJECT/PATH: Component.field: what"; empty on success
  bool ok() const { return error.empty(); }
};

// The field's value as a scene file would write it.
FieldDump dumpField(const SceneObject& object, std::string_view componentDotField, const ProjectSettings& project);

// Sets a field from JSON with the loader's checks. References are object paths in the
// object's scene (or its own tree when detached); assets load through the context.
// Returns the error, "" on success; on error the field is unchanged.
std::string setField(SceneObject& object, std::string_view componentDotField, const Json& value,
                     EngineContext& context);

// An object with its components' fields (and its children when asked), in the scene
// file's format; a scene as {"objects": [...]}.
Json dumpObject(const SceneObject& object, const ProjectSettings& project, bool withChildren = true);
Json dumpScene(const Scene& scene, const ProjectSettings& project);

// Every object of the scene depth first in tree order; for each, its components in order
// and their reflected fields in the order their type describes them.
struct SceneFieldVisitor {
  std::function<void(const SceneObject&)> object;
  std::function<void(const SceneObject&, const Component&, const FieldInfo&, const FieldValue&)> field;
};
void visitSceneFields(const Scene& scene, const SceneFieldVisitor& visitor);

}  // namespace dl
