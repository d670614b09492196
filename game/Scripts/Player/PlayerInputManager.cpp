#include "game/Scripts/Player/PlayerInputManager.h"

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/input/input_devices.h"
#include "engine/settings/settings_store.h"
#include "game/InputSystem/ControlBindings.h"

namespace game {

void PlayerInputManager::onWake() {
  if (!playerInput) playerInput = std::make_unique<PlayerInput>(context().service<dl::InputDevices>());
  applyBindings();
  playerInput->Player().Enable();
}

void PlayerInputManager::applyBindings() {
  if (playerInput) ControlBindings(dl::settingsStore(context())).applyTo(playerInput->asset());
}

bool PlayerInputManager::claimInteract() {
  // A frame holds at most one performed Interact, so the frame names the press.
  const std::uint64_t press = clock().frameCount() + 1;
  if (_claimedFrame == press) return false;
  _claimedFrame = press;
  return true;
}

void registerPlayerInputTypes() { dl::registerType<PlayerInputManager>("PlayerInputManager"); }

}  // namespace game
