// PlayerInputManager: sits on the player and owns the scene's one PlayerInput. In its
// wake step, which for every object of a scene runs before any creation step, it builds
// the instance (unless one is set already) and switches the map "Player" on, so every
// behaviour can subscribe to the actions in its creation step. The map stays on for the
// life of the scene, also while the game is paused.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/InputSystem/PlayerInput.h"

namespace game {

class PlayerInputManager : public dl::Behaviour {
 public:
  std::unique_ptr<PlayerInput> playerInput;

  PlayerInputManager() = default;
  // A copy starts without an instance and builds its own when it wakes.
  PlayerInputManager(const PlayerInputManager& other) : dl::Behaviour(other) {}

  void onWake() override;

  static void describe(dl::TypeBuilder<PlayerInputManager>&) {}
};

// Registers PlayerInputManager with the type registry.
void registerPlayerInputTypes();

}  // namespace game
