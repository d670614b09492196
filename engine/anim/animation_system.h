// The per-scene system that advances every live AnimationStateMachine once a frame, in
// the advance phase, on the frame's scaled time.
#pragma once

#include <vector>

#include "engine/core/scene_system.h"
#include "engine/core/tracked.h"

namespace dl {

class AnimationStateMachine;
class EngineContext;

class AnimationSystem : public SceneSystem {
 public:
  // Machines join when they go live and leave when they stop; one that joins during an
  // advance first runs in the next frame's.
  void add(AnimationStateMachine& machine);
  void remove(AnimationStateMachine& machine);
  std::size_t running() const;

  void advancePhase(Scene& scene) override;

 private:
  std::vector<Handle<AnimationStateMachine>> machines_;
};

// Lets `ctx` load controller files (asset kind "animation") and gives every new scene
// an animation system.
void installAnimation(EngineContext& ctx);

// Registers AnimationStateMachine with the type registry.
void registerAnimationTypes();

}  // namespace dl
