/*
 * Turns the player's key and button choices into binding overrides. A fixed slot table ties each
 * choice to one binding id of the built-in definition, and a slot's number is its index in that
 * table. Reading a slot tries the settings store first and falls back to the definition's own
 * control. Assigning and resetting write only to the store, so an action set keeps its earlier
 * controls until applyTo is run on it again.
 */
#include "game/InputSystem/ControlBindings.h"

#include <SDL2/SDL_scancode.h>

#include <memory>

#include "engine/input/action_set.h"
#include "engine/settings/settings_store.h"
#include "game/InputSystem/PlayerInput.h"

namespace game {
namespace {

using dl::DeviceKind;

// The bindingId texts must equal the ids in the definition's JSON, since a slot finds its default
// and its override by id alone. The action and part texts also form the settings key, so renaming
// one orphans the choices already saved under it.
constexpr std::array<BindingSlot, kBindingSlotCount> kSlots = {{
    {DeviceKind::Keyboard, "Movement", "up", "5f84196e-e2d5-46a8-97e0-172206ec87a3", "Move up"},
    {DeviceKind::Keyboard, "Movement", "down", "39cc7837-2ebd-4270-b5db-acc3e5916e8d", "Move down"},
    {DeviceKind::Keyboard, "Movement", "left", "58eda4a7-05df-4fb6-89eb-065d535fff7c", "Move left"},
    {DeviceKind::Keyboard, "Movement", "right", "570181a9-7b54-44ce-aa11-72349af73ac7", "Move right"},
    {DeviceKind::Keyboard, "Interact", "", "918ea2f1-f3db-4240-a40a-b513b7fd71d7", "Interact"},
    {DeviceKind::Keyboard, "Flashlight", "", "ff2d218a-bc27-47f6-ab9d-1bc9e8d2f559", "Flashlight"},
    {DeviceKind::Keyboard, "LedgeClimb", "", "ef1bde07-7e42-480e-bf69-1782750fbb13", "Climb a ledge"},
    {DeviceKind::Keyboard, "Pause", "", "5187db6a-7e3c-4f25-94df-49665518182b", "Pause"},
    {DeviceKind::Gamepad, "Movement", "up", "6c1e9f22-3a7b-4d8e-a0f5-1b2c3d4e5f02", "Move up"},
    {DeviceKind::Gamepad, "Movement", "down", "6c1e9f22-3a7b-4d8e-a0f5-1b2c3d4e5f03", "Move down"},
    {DeviceKind::Gamepad, "Movement", "left", "6c1e9f22-3a7b-4d8e-a0f5-1b2c3d4e5f04", "Move left"},
    {DeviceKind::Gamepad, "Movement", "right", "6c1e9f22-3a7b-4d8e-a0f5-1b2c3d4e5f05", "Move right"},
    {DeviceKind::Gamepad, "Interact", "", "4c4e8555-2f39-4842-b669-0deec8fdc180", "Interact"},
    {DeviceKind::Gamepad, "Flashlight", "", "5a88ce6a-8b59-4a24-a1a0-b10ef56d74e4", "Flashlight"},
    {DeviceKind::Gamepad, "LedgeClimb", "", "d780267c-94f9-4972-937b-5d76bc3a3f87", "Climb a ledge"},
    {DeviceKind::Gamepad, "Pause", "", "5e390804-d9bc-4b29-9db5-ef1755937040", "Pause"},
}};

// The definition's bindings, read once: the defaults.
const dl::ActionSet& definition() {
  // Parsed at the first call and kept for the life of the program. It is separate from the set
  // that applyTo changes, so overrides laid there never show up as defaults.
  static const std::unique_ptr<dl::ActionSet> set = dl::ActionSet::fromJson(PlayerInput::kDefinition, "PlayerInput");
  return *set;
}

// Fills in the id only, so the two "up" slots, which share action and part names, still lead to
// different bindings.
dl::BindingMask byId(std::string_view id) {
  dl::BindingMask mask;
  mask.id = std::string(id);
  return mask;
}

// Code 0 is SDL's "unknown" scancode and so no key, but on the pad 0 is a real control; hence the
// different lower bounds.
bool validFor(DeviceKind device, dl::ControlId control) {
  if (control.device != device) return false;
  if (device == DeviceKind::Keyboard) return control.code > SDL_SCANCODE_UNKNOWN && control.code < SDL_NUM_SCANCODES;
  return control.code >= 0 && control.code < dl::kGamepadControlCount;
}

}  // namespace

const std::array<BindingSlot, kBindingSlotCount>& ControlBindings::slots() { return kSlots; }

// The part must match exactly: "Movement" without a direction finds nothing, while "Interact" on
// the gamepad gives 12.
std::optional<std::size_t> ControlBindings::find(DeviceKind device, std::string_view action, std::string_view part) {
  for (std::size_t i = 0; i < kSlots.size(); ++i)
    if (kSlots[i].device == device && kSlots[i].action == action && kSlots[i].part == part) return i;
  return std::nullopt;
}

std::string ControlBindings::storeKey(const BindingSlot& slot) {
  std::string key = "Binding ";
  key += slot.device == DeviceKind::Keyboard ? "Keyboard " : "Gamepad ";
  key += slot.action;
  // An action without directions gets no trailing space: "Binding Gamepad Pause".
  if (!slot.part.empty()) {
    key += ' ';
    key += slot.part;
  }
  return key;
}

// `slot` must be below kBindingSlotCount; the table access is unchecked here and in the other
// methods that take a slot.
dl::ControlId ControlBindings::defaultControl(std::size_t slot) {
  dl::Action* action = nullptr;
  // findBinding hands back the action through its second argument and returns the binding's index
  // within that action, negative when the id is unknown.
  const int index = definition().findBinding(byId(kSlots[slot].bindingId), action);
  // The slot table and the definition are written together; a test keeps them matched.
  if (index < 0 || !action->bindings()[static_cast<std::size_t>(index)]->control) return {kSlots[slot].device, 0};
  return *action->bindings()[static_cast<std::size_t>(index)]->control;
}

// Judges the control alone. Whether its code is in range and its device fits the slot is
// validFor's part, so assign asks both.
bool ControlBindings::assignable(dl::ControlId control) {
  if (control.isStick()) return false;
  if (control.device == DeviceKind::Gamepad) return control.code != static_cast<int>(dl::GamepadControl::Select);
  switch (control.code) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
      return false;
    default:
      return true;
  }
}

// Looser than assignable on purpose of reading back swaps: if Pause takes E from Interact,
// Interact is stored with Escape, which could not be assigned directly but must still be accepted
// here.
std::optional<dl::ControlId> ControlBindings::stored(std::size_t slot) const {
  const auto code = store_.findInt(storeKey(kSlots[slot]));
  // A missing entry and any negative number both mean "use the default".
  if (!code || *code < 0) return std::nullopt;
  const dl::ControlId control{kSlots[slot].device, *code};
  if (!validFor(kSlots[slot].device, control) || control.isStick()) return std::nullopt;
  return control;
}

dl::ControlId ControlBindings::control(std::size_t slot) const { return stored(slot).value_or(defaultControl(slot)); }

void ControlBindings::store(std::size_t slot, dl::ControlId control) {
  // The default is stored as -1 rather than as its code, so a slot left on it follows the
  // definition if that binding's path ever changes.
  store_.setInt(storeKey(kSlots[slot]), control == defaultControl(slot) ? -1 : control.code);
}

// Giving Interact the F key while Flashlight holds it puts E on Flashlight and F on Interact and
// returns Swapped with other = 5. For Assigned and Refused, `other` is just 0 and names no slot.
ControlBindings::Outcome ControlBindings::assign(std::size_t slot, dl::ControlId control) {
  const DeviceKind device = kSlots[slot].device;
  if (!validFor(device, control) || !assignable(control)) return {Outcome::Refused, 0};
  // Read before anything is written, because a swap has to hand this control to the other slot.
  const dl::ControlId previous = this->control(slot);
  if (previous == control) return {Outcome::Assigned, 0};
  for (std::size_t other = 0; other < kSlots.size(); ++other) {
    // Compares effective controls, so a slot that merely sits on its default counts as holding it.
    // The search stops at the first holder, relying on no two slots of a device sharing a control.
    if (other == slot || kSlots[other].device != device || this->control(other) != control) continue;
    store(other, previous);
    store(slot, control);
    return {Outcome::Swapped, other};
  }
  store(slot, control);
  return {Outcome::Assigned, 0};
}

void ControlBindings::resetAll() {
  // Each write saves the file, so slots already on their default are left alone.
  for (const BindingSlot& slot : kSlots) {
    const std::string key = storeKey(slot);
    // Only a value of 0 or more can be a choice; a missing key reads as -1 and is skipped too.
    if (store_.getInt(key, -1) >= 0) store_.setInt(key, -1);
  }
}

// Can be repeated on the same set: a slot that has gone back to its default must have the override
// of an earlier call removed, or the old control would stay in force.
void ControlBindings::applyTo(dl::ActionSet& set) const {
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const auto mask = byId(kSlots[i].bindingId);
    if (isDefault(i))
      set.removeBindingOverride(mask);
    else
      set.applyBindingOverride(mask, dl::controlPath(control(i)));
  }
}

}  // namespace game
