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

void PlayerInputManager::openedCloseUp(dl::Component& view, std::function<void()> close) {
  closedCloseUp(view);
  _closeUps.emplace_back(dl::Handle<dl::Component>(&view), std::move(close));
}

void PlayerInputManager::closedCloseUp(const dl::Component& view) {
  std::erase_if(_closeUps, [&view](const auto& entry) { return entry.first.get() == &view; });
}

void PlayerInputManager::forgetGoneCloseUps() {
  // A view destroyed or switched off with its object no longer answers.
  std::erase_if(_closeUps, [](const auto& entry) { return !entry.first || !entry.first->live(); });
}

bool PlayerInputManager::closeUpOpen() {
  forgetGoneCloseUps();
  return !_closeUps.empty();
}

bool PlayerInputManager::backToNewestCloseUp() {
  if (!closeUpOpen()) return false;
  // A copy: the call may forget the entry it belongs to.
  const std::function<void()> close = _closeUps.back().second;
  close();
  return true;
}

void registerPlayerInputTypes() { dl::registerType<PlayerInputManager>("PlayerInputManager"); }

}  // namespace game
