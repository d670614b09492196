/*
 * Reads the two back controls as plain held states, with 0.5 or more counting as down. Callers
 * that need one press per push can pass the result through PressEdge.
 */
#include "game/Scripts/UI/BackPress.h"

#include "engine/input/control.h"

namespace game {

bool escapeHeld(const dl::InputDevices& devices) {
  static const auto escape = dl::parseControlPath("<Keyboard>/escape");
  return escape && devices.read({dl::DeviceKind::Keyboard, 0}, *escape).x >= 0.5f;
}

bool padEastHeld(const dl::InputDevices& devices) {
  const dl::ControlId east{dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::ButtonEast)};
  for (int pad : devices.gamepads())
    if (devices.read({dl::DeviceKind::Gamepad, pad}, east).x >= 0.5f) return true;
  return false;
}

}  // namespace game
