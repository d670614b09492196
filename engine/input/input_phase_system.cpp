/*
 * Delivers queued input under the clock's frame count and unscaled time, and hooks that step into
 * scenes when the input service is first provided.
 */
#include "engine/input/input_phase_system.h"

#include <memory>

#include "engine/core/scene.h"

namespace dl {

void InputPhaseSystem::inputPhase(Scene& scene) {
  const Clock& clock = scene.context().clock;
  devices_.deliverFrame(clock.frameCount(), clock.unscaledTime());
}

InputDevices& installInput(EngineContext& context) {
  // Returning early also avoids a second scene setup, which would add the system twice.
  if (InputDevices* existing = context.service<InputDevices>()) return *existing;
  InputDevices& devices = context.provide(std::make_unique<InputDevices>());
  context.addSceneSetup([&devices](Scene& scene) { scene.addSystem<InputPhaseSystem>(devices); });
  return devices;
}

}  // namespace dl
