/*
 * Waits for a fresh press, measured against the controls held at the start step, and then requests
 * the configured scene once.
 */
#include "game/Scripts/UI/PressAnyKey.h"

#include "engine/core/engine_context.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"

namespace game {

void PressAnyKey::onCreate() {
  if (const auto* devices = context().service<dl::InputDevices>()) _press.begin(*devices);
}

void PressAnyKey::onFrame() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices || _loading) return;
  if (!_press.pressed(*devices)) return;
  if (auto* scenes = context().service<dl::SceneManager>()) {
    // Set only when there is a scene manager to ask; from then on onFrame returns early, so
    // further presses can't request the load again.
    _loading = true;
    scenes->load(sceneToLoad);
  }
}

void registerMenuPlaceholderTypes() { dl::registerType<PressAnyKey>("PressAnyKey"); }

}  // namespace game
