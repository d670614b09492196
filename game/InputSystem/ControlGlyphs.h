// ControlGlyphs: how a control is shown to the player: a small picture (a key cap, or the
// pad's button drawn the way its maker marks it) and its name in words. A gamepad's
// controls are named by position in the bindings; the family the pad reports decides what
// the player sees: the bottom face button is "A" on an Xbox pad, "Cross" on a PlayStation
// pad and "B" on a Nintendo pad.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/control.h"

namespace dl {
class ActionSet;
}

namespace game {

// "sprites/ui/glyphs/key_e.json", "sprites/ui/glyphs/playstation_buttonSouth.json"; a key
// without a picture of its own gets the plain cap "key_blank".
std::string glyphSprite(dl::ControlId control, dl::GamepadFamily family);
// The name as the player reads it: "E", "Space", "A", "Cross", "LB", "L1".
std::string controlName(dl::ControlId control, dl::GamepadFamily family);
// The control that a prompt for `action` shows for a device: the action's first binding
// for that device (for a walking direction `part`, that part of the first composite),
// through the player's remapping. Empty when the action has none.
std::optional<dl::ControlId> promptControl(const dl::ActionSet& set, std::string_view action, dl::DeviceKind device,
                                           std::string_view part = {});

}  // namespace game
