// Reading scene and template files into detached object trees. Nothing is added to a
// scene here: a file with any error gives its first error and no objects at all.
//
//   scene file:    {"objects": [OBJECT, ...]}
//   template file: {"object": OBJECT}
//   OBJECT:        {"name", "tag", "layer", "active", "position", "rotation", "scale",
//                   "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
//                  or {"template": "templates/x.template.json", ...overrides}
//
// docs/content.md describes the format in full.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/project_settings.h"

namespace dl {

struct ObjectTrees {
  std::vector<std::unique_ptr<SceneObject>> roots;
  // "FILE: OBJECT/PATH: Component.field: what is wrong"; empty on success.
  std::string error;
  bool ok() const { return error.empty(); }
};

class SceneFileReader {
 public:
  // Tags and layers are checked against `project`; asset fields load through `assets`.
  SceneFileReader(const ProjectSettings& project, AssetLibrary& assets) : project_(project), assets_(assets) {}

  ObjectTrees readSceneFile(const std::string& path) const;
  ObjectTrees readScene(const Json& document, const std::string& source) const;
  // One root; its references may point only inside it.
  ObjectTrees readTemplateFile(const std::string& path) const;
  ObjectTrees readTemplate(const Json& document, const std::string& source) const;

 private:
  const ProjectSettings& project_;
  AssetLibrary& assets_;
};

// The settings provided to the context, or the built-in ones (layer 0 "Default", the tag
// "Untagged", no scenes) when nothing was provided.
const ProjectSettings& projectSettingsOf(const EngineContext& context);

// Lets asset fields of kind "template" load template files (as ObjectTemplate) through
// the context's asset library. A template that needs itself, directly or through
// others, is an error.
void registerTemplateLoader(EngineContext& context);

}  // namespace dl
