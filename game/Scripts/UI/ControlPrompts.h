// ControlPrompts: what a prompt that names an action shows right now: the control of the
// device the player used last (a pad's family with it), through the player's remapping.
// In a scene with a player the live actions say it; elsewhere (the main menu) the stored
// bindings do. Each prompt keeps one of these; it finds the player once.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/tracked.h"
#include "engine/input/control.h"

namespace dl {
class Scene;
}

namespace game {

class PlayerInputManager;

struct ShownControl {
  dl::ControlId control;
  dl::GamepadFamily family = dl::GamepadFamily::Generic;
};

class ControlPrompts {
 public:
  // Empty when the action has no control on the device in use.
  std::optional<ShownControl> resolve(dl::Scene& scene, std::string_view action, std::string_view part = {});

 private:
  dl::Handle<PlayerInputManager> manager_;
  bool looked_ = false;
};

}  // namespace game
