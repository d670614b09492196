#include "game/Scripts/UI/PressAnyKey.h"

#include "engine/core/engine_context.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input_devices.h"

namespace game {

void PressAnyKey::onCreate() { _wasHeld = anythingHeld(); }

void PressAnyKey::onFrame() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices || _loading) return;
  const bool held = anythingHeld();
  const bool pressed = (held && !_wasHeld) || devices->pointer().wentDown;
  _wasHeld = held;
  if (!pressed) return;
  if (auto* scenes = context().service<dl::SceneManager>()) {
    _loading = true;
    scenes->load(sceneToLoad);
  }
}

bool PressAnyKey::anythingHeld() const {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return false;
  const dl::DeviceRef keyboard{dl::DeviceKind::Keyboard, 0};
  constexpr int kScancodes = 512;  // SDL_NUM_SCANCODES
  for (int code = 0; code < kScancodes; ++code)
    if (devices->read(keyboard, {dl::DeviceKind::Keyboard, code}).x >= 0.5f) return true;
  for (int pad : devices->gamepads()) {
    const dl::DeviceRef device{dl::DeviceKind::Gamepad, pad};
    for (int c = 0; c <= static_cast<int>(dl::GamepadControl::DpadRight); ++c)
      if (devices->read(device, {dl::DeviceKind::Gamepad, c}).x >= 0.5f) return true;
  }
  return false;
}

void registerMenuPlaceholderTypes() { dl::registerType<PressAnyKey>("PressAnyKey"); }

}  // namespace game
