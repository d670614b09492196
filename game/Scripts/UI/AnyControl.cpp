/*
 * Polls raw control readings, where 0.5 or more counts as held, and turns them into a single yes
 * or no.
 */
#include "game/Scripts/UI/AnyControl.h"

#include "engine/input/input_devices.h"

namespace game {

bool anyControlHeld(const dl::InputDevices& devices) {
  const dl::DeviceRef keyboard{dl::DeviceKind::Keyboard, 0};
  constexpr int kScancodes = 512;  // SDL_NUM_SCANCODES
  for (int code = 0; code < kScancodes; ++code)
    if (devices.read(keyboard, {dl::DeviceKind::Keyboard, code}).x >= 0.5f) return true;
  for (int pad : devices.gamepads()) {
    const dl::DeviceRef device{dl::DeviceKind::Gamepad, pad};
    // Relies on the enum's order: a pad control placed after DpadRight would not be read.
    for (int c = 0; c <= static_cast<int>(dl::GamepadControl::DpadRight); ++c)
      if (devices.read(device, {dl::DeviceKind::Gamepad, c}).x >= 0.5f) return true;
  }
  return false;
}

void FreshPress::begin(const dl::InputDevices& devices) { _wasHeld = anyControlHeld(devices); }

bool FreshPress::pressed(const dl::InputDevices& devices) {
  const bool held = anyControlHeld(devices);
  // All controls count as one: a second key pressed while the first is still down is not fresh.
  const bool fresh = (held && !_wasHeld) || devices.pointer().wentDown;
  _wasHeld = held;
  return fresh;
}

}  // namespace game
