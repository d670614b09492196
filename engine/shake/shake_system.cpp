#include "engine/shake/shake_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/shake/camera_shaker.h"
#include "engine/shake/shake_preset.h"

namespace dl {

void ShakeSystem::add(CameraShaker& shaker) {
  if (std::find(shakers_.begin(), shakers_.end(), &shaker) == shakers_.end()) shakers_.emplace_back(&shaker);
}

void ShakeSystem::remove(CameraShaker& shaker) {
  std::erase_if(shakers_, [&](const Handle<CameraShaker>& h) { return h.get() == &shaker || !h; });
}

void ShakeSystem::inputPhase(Scene&) {
  for (auto& h : shakers_)
    if (CameraShaker* s = h.get()) s->takeOffOffset();
}

void ShakeSystem::endOfFrame(Scene& scene) {
  std::erase_if(shakers_, [](const Handle<CameraShaker>& h) { return !h; });
  const float dt = scene.context().clock.deltaTime();
  for (auto& h : shakers_)
    if (CameraShaker* s = h.get()) s->advanceAndApply(dt);
}

void installShakes(EngineContext& ctx) {
  registerShakeAssets(ctx.assets);
  ctx.addSceneSetup([](Scene& scene) { shakes(scene); });
}

ShakeSystem& shakes(Scene& scene) {
  if (ShakeSystem* s = scene.system<ShakeSystem>()) return *s;
  return scene.addSystem<ShakeSystem>();
}

void registerShakeTypes() { registerType<CameraShaker>("CameraShaker"); }

}  // namespace dl
