/*
 * Keeps a scene's shakers as handles, so a destroyed one is skipped and later swept out, and calls
 * them twice a frame: once to undo the old offset, once to advance and apply the next. The scale
 * lives in a context service made on the first set, and reads give 1 until then. Scene setup calls
 * shakes(), which finds or adds the system.
 */
#include "engine/shake/shake_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/scene.h"
#include "engine/shake/camera_shaker.h"
#include "engine/shake/shake_preset.h"

namespace dl {

namespace {

// The context's shake scale, as a service so it holds across scenes.
struct ShakeScale {
  float value = 1;
};

}  // namespace

void ShakeSystem::add(CameraShaker& shaker) {
  // A shaker listed twice would get both calls twice a frame.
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
  const float scale = shakeScale(scene.context());
  for (auto& h : shakers_)
    if (CameraShaker* s = h.get()) s->advanceAndApply(dt, scale);
}

void installShakes(EngineContext& ctx) {
  registerShakeAssets(ctx.assets);
  ctx.addSceneSetup([](Scene& scene) { shakes(scene); });
}

void setShakeScale(EngineContext& ctx, float scale) {
  ShakeScale* s = ctx.service<ShakeScale>();
  if (!s) s = &ctx.provide(std::make_unique<ShakeScale>());
  // NaN is tested first, since std::max(NaN, 0) would return NaN; -2 becomes 0.
  s->value = std::isnan(scale) ? 1.0f : std::max(scale, 0.0f);
}

float shakeScale(const EngineContext& ctx) {
  const ShakeScale* s = ctx.service<ShakeScale>();
  return s ? s->value : 1.0f;
}

ShakeSystem& shakes(Scene& scene) {
  if (ShakeSystem* s = scene.system<ShakeSystem>()) return *s;
  return scene.addSystem<ShakeSystem>();
}

void registerShakeTypes() { registerType<CameraShaker>("CameraShaker"); }

}  // namespace dl
