#include "game/Scripts/Player/PlayerInputManager.h"

#include "engine/core/engine_context.h"
#include "engine/input/input_devices.h"

namespace game {

void PlayerInputManager::onWake() {
  if (!playerInput) playerInput = std::make_unique<PlayerInput>(context().service<dl::InputDevices>());
  playerInput->Player().Enable();
}

void registerPlayerInputTypes() { dl::registerType<PlayerInputManager>("PlayerInputManager"); }

}  // namespace game
