// The scene's shake system: takes every live shaker's offset off before the frame's
// updates (input phase) and applies the new one after all of them (end of frame).
#pragma once

#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/scene_system.h"
#include "engine/core/tracked.h"

namespace dl {

class CameraShaker;
class Scene;

class ShakeSystem : public SceneSystem {
 public:
  void add(CameraShaker& shaker);
  void remove(CameraShaker& shaker);
  void inputPhase(Scene& scene) override;
  void endOfFrame(Scene& scene) override;

 private:
  std::vector<Handle<CameraShaker>> shakers_;
};

// Puts a shake system on every scene made from now on, and lets the asset library load
// shake presets (shake_preset.h).
void installShakes(EngineContext& ctx);
// The scene's shake system; a scene without one gets one here.
ShakeSystem& shakes(Scene& scene);
void registerShakeTypes();

}  // namespace dl
