// ControlBindings: the player's own choice of keys and buttons for the actions.
//
// Sixteen slots can be re-pointed: for the keyboard and for the gamepad each, the four
// walking directions, Interact, Flashlight, LedgeClimb and Pause. Each slot is one binding
// of the built-in PlayerInput definition (WASD and the d-pad for walking), whose path is
// the slot's default. The arrow keys and the left stick always walk as well and cannot be
// taken, so the menus stay usable whatever the player does.
//
// The choices live in the settings store beside the other settings, one integer per slot
// ("Binding Keyboard Interact", "Binding Gamepad Movement up": a key's scancode or a
// GamepadControl; -1 or nothing: the default), and reach the actions as binding overrides
// of the action set, so the definition itself never changes. A value the store holds that
// names no usable control of the slot's device is ignored (the default stands).
//
// One control does one thing per device: giving a slot a control that another slot holds
// swaps the two.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/control.h"

namespace dl {
class ActionSet;
class SettingsStore;
}  // namespace dl

namespace game {

struct BindingSlot {
  dl::DeviceKind device;
  std::string_view action;     // the action's name in the definition
  std::string_view part;       // a walking direction ("up"), or empty
  std::string_view bindingId;  // the definition's binding that the slot re-points
  std::string_view label;      // as the controls page names it
};

inline constexpr std::size_t kBindingSlotCount = 16;

class ControlBindings {
 public:
  // Keyboard slots first, then the gamepad's, each in the order: up, down, left, right,
  // Interact, Flashlight, LedgeClimb, Pause.
  static const std::array<BindingSlot, kBindingSlotCount>& slots();
  // The slot of an action (and walking direction) on a device, or none.
  static std::optional<std::size_t> find(dl::DeviceKind device, std::string_view action, std::string_view part = {});
  static std::string storeKey(const BindingSlot& slot);
  // The definition's control for the slot.
  static dl::ControlId defaultControl(std::size_t slot);
  // Whether a control can be given to a slot of its device at all: not a stick, not one of
  // the controls that always walk (arrow keys), and not the key or button that cancels the
  // "press a key" prompt (Escape, the pad's Select).
  static bool assignable(dl::ControlId control);

  explicit ControlBindings(dl::SettingsStore& store) : store_(store) {}

  // The slot's control: the player's choice, else the default.
  dl::ControlId control(std::size_t slot) const;
  bool isDefault(std::size_t slot) const { return control(slot) == defaultControl(slot); }

  struct Outcome {
    enum Kind { Assigned, Swapped, Refused } kind = Assigned;
    // For Swapped: the slot that now holds the control the slot gave up.
    std::size_t other = 0;
  };
  // Gives a slot a control of its device (Refused, changing nothing, for a control of the
  // other device or one that cannot be assigned). Stored at once.
  Outcome assign(std::size_t slot, dl::ControlId control);
  // Every slot back to its default.
  void resetAll();

  // Lays the choices over an action set built from the PlayerInput definition: each slot's
  // binding reads its control (a slot on its default has no override).
  void applyTo(dl::ActionSet& set) const;

 private:
  std::optional<dl::ControlId> stored(std::size_t slot) const;
  void store(std::size_t slot, dl::ControlId control);

  dl::SettingsStore& store_;
};

}  // namespace game
