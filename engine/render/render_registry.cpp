/*
 * Looks the scene's registry up before adding one, so repeated calls share it.
 */
#include "engine/render/render_registry.h"

#include "engine/core/scene.h"

namespace dl {

RenderRegistry& RenderRegistry::of(Scene& scene) {
  if (auto* r = scene.system<RenderRegistry>()) return *r;
  return scene.addSystem<RenderRegistry>();
}

}  // namespace dl
