// A per-scene system of another subsystem (physics world, tween runner, pointer,
// animation). The scene calls its hooks at fixed points of every frame.
#pragma once

namespace dl {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Start of the frame, before the frame steps: input notifications.
  virtual void inputPhase(Scene&) {}
  // One fixed step, after the behaviours' fixed steps: simulate.
  virtual void fixedStep(Scene&, float /*dt*/) {}
  // After each fixed step's simulation: deliver what it collected (trigger contacts).
  virtual void afterFixedStep(Scene&) {}
  // After the fixed steps: pointer notifications.
  virtual void pointerPhase(Scene&) {}
  // End of the frame's updates: tweens, animations and shakes advance.
  virtual void advancePhase(Scene&) {}
  // After deferred destruction at the very end of the frame.
  virtual void endOfFrame(Scene&) {}
};

}  // namespace dl
