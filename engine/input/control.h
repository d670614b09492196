// Controls: the keys, buttons, triggers and sticks that bindings name by path, such as
// "<Keyboard>/space", "<Gamepad>/buttonWest" or "<Gamepad>/leftStick".
//
// Keyboard keys are named by their position on a US layout (SDL scancodes), so "w", "a",
// "s", "d" are the same four keys on an AZERTY or Dvorak keyboard. Gamepad controls are
// named by position too: buttonSouth is the bottom face button (A on an Xbox pad, cross on
// a PlayStation pad), buttonNorth the top one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dl {

enum class DeviceKind { Keyboard, Gamepad };

// One device: the keyboard (id 0) or a gamepad by its instance id. SDL gives a pad a new
// instance id each time it is plugged in, unlike a device index, which shifts when
// another pad is unplugged. Pads attached by injection have negative ids.
struct DeviceRef {
  DeviceKind kind = DeviceKind::Keyboard;
  int id = 0;
  friend constexpr bool operator==(DeviceRef, DeviceRef) = default;
};

// Which maker's layout a pad follows, as SDL tells it: it decides what the face buttons
// are called and drawn like (the bottom one is "A", "cross" or "B"). Generic when unknown.
enum class GamepadFamily { Generic, Xbox, PlayStation, Nintendo };

enum class GamepadControl {
  ButtonSouth,
  ButtonEast,
  ButtonWest,
  ButtonNorth,
  Start,
  Select,
  LeftShoulder,
  RightShoulder,
  LeftStickPress,
  RightStickPress,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  LeftStick,
  RightStick,
};
inline constexpr int kGamepadControlCount = static_cast<int>(GamepadControl::RightStick) + 1;

// A control on some device of a kind: the key's scancode for the keyboard, the
// GamepadControl for a pad.
struct ControlId {
  DeviceKind device = DeviceKind::Keyboard;
  int code = 0;
  friend constexpr bool operator==(ControlId, ControlId) = default;

  bool isStick() const {
    return device == DeviceKind::Gamepad && (code == static_cast<int>(GamepadControl::LeftStick) ||
                                             code == static_cast<int>(GamepadControl::RightStick));
  }
};

// "<Keyboard>/e" -> the E key; names are compared without regard to case. Empty for a
// path that names no known control.
std::optional<ControlId> parseControlPath(std::string_view path);
// The path of a control in its usual spelling ("<Gamepad>/buttonWest").
std::string controlPath(ControlId control);

}  // namespace dl
