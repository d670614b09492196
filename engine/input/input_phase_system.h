// Puts input into the frame: each scene gets an InputPhaseSystem, whose input phase
// delivers the devices' queued changes at the start of the frame, before any frame
// step, so a frame step already sees the actions performed in that frame.
//
// installInput gives the engine context its InputDevices service and adds the system to
// every scene the context prepares. Install it before other subsystems, so the input
// phase runs first among the systems' input phases.
#pragma once

#include "engine/core/engine_context.h"
#include "engine/core/scene_system.h"
#include "engine/input/input_devices.h"

namespace dl {

class InputPhaseSystem final : public SceneSystem {
 public:
  explicit InputPhaseSystem(InputDevices& devices) : devices_(devices) {}
  void inputPhase(Scene& scene) override;

 private:
  InputDevices& devices_;
};

// Idempotent: a second call returns the devices already provided.
InputDevices& installInput(EngineContext& context);

}  // namespace dl
