// Behaviour: a component of the game's own code, called by the scene at fixed steps.
//
// Steps, in order (docs/architecture.md has the whole frame):
//   onWake     once, when the object is first active in a running scene (even if disabled)
//   onEnable   each time it becomes active and enabled; the first time just before onCreate
//   onCreate   once, before the first frame step
//   onFrame, onFixedStep, trigger and pointer hooks while live
//   onDisable  each time it stops being active and enabled
//   onDestroy  once, when it is destroyed (if it was ever woken)
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace dl {

class Clock;
class Random;
class Log;
class EngineContext;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  // A copy starts fresh: not woken, not created, no routines.
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override = default;
  Behaviour* asBehaviour() final { return this; }

  virtual void onWake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onCreate() {}
  virtual void onFrame() {}
  virtual void onFixedStep() {}
  virtual void onDestroy() {}
  // `other` is the collider that entered, stays in or left this object's trigger.
  virtual void onTriggerEnter(Component& /*other*/) {}
  virtual void onTriggerStay(Component& /*other*/) {}
  virtual void onTriggerExit(Component& /*other*/) {}
  // Pointer notifications on this object's colliders.
  virtual void onPointerEnter() {}
  virtual void onPointerOver() {}
  virtual void onPointerExit() {}
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  virtual void onPointerClick() {}

  // Routines run while the object is active; a start on an inactive object is refused
  // (logged) and gives an empty handle.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  bool woken() const { return woken_; }
  bool created() const { return created_; }

 protected:
  EngineContext& context() const;
  Clock& clock() const;
  Random& random() const;
  void log(std::string_view line) const;

 private:
  friend class Scene;
  bool woken_ = false;
  bool created_ = false;
  bool createPending_ = false;
  bool enableCalled_ = false;
};

}  // namespace dl
