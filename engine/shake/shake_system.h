// The scene's shake system: takes every live shaker's offset off before the frame's
// updates (input phase) and applies the new one after all of them (end of frame), scaled
// by the context's shake scale (a player's comfort setting: 0 keeps every camera still).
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
// The shake scale of every scene in the context: each shake's offset is multiplied by it.
// 1 when never set; 0 keeps the cameras exactly at rest while shakes still run their course.
// Negative values count as 0, a value that is not a number as 1.
void setShakeScale(EngineContext& ctx, float scale);
float shakeScale(const EngineContext& ctx);
// The scene's shake system; a scene without one gets one here.
ShakeSystem& shakes(Scene& scene);
void registerShakeTypes();

}  // namespace dl
