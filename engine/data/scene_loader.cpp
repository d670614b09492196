#include "engine/data/scene_loader.h"

#include "engine/data/scene_file.h"

namespace dl {

std::unique_ptr<Scene> assembleScene(std::string name, std::vector<std::unique_ptr<SceneObject>> roots,
                                     EngineContext& context) {
  auto scene = std::make_unique<Scene>(std::move(name), context);
  // Systems first, so the components find their physics world or tween runner on arrival.
  context.prepareScene(*scene);
  for (auto& root : roots) scene->adopt(std::move(root));
  scene->start();
  return scene;
}

SceneLoadResult loadScene(std::string name, const std::string& file, EngineContext& context) {
  SceneFileReader reader(projectSettingsOf(context), context.assets);
  ObjectTrees trees = reader.readSceneFile(file);
  if (!trees.ok()) return {nullptr, trees.error};
  return {assembleScene(std::move(name), std::move(trees.roots), context), {}};
}

}  // namespace dl
