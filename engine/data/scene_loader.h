// From a scene file to a running scene, all or nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace dl {

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;
  std::string error;  // "FILE: OBJECT/PATH: Component.field: what"; empty on success
  bool ok() const { return error.empty(); }
};

// A fresh scene with the context's per-scene systems, the trees adopted in order, started.
std::unique_ptr<Scene> assembleScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots,
                                     EngineContext& context);

// Reads `file` with the context's project settings and asset library; on any error no
// scene is made.
SceneLoadResult loadScene(std::string name, const std::string& file, EngineContext& context);

}  // namespace dl
