// PlayerInputManager: sits on the player and owns the scene's one PlayerInput. In its
// wake step, which for every object of a scene runs before any creation step, it builds
// the instance (unless one is set already) and switches the map "Player" on, so every
// behaviour can subscribe to the actions in its creation step. The map stays on for the
// life of the scene, also while the game is paused.
//
// The player's remapping (ControlBindings, from the settings store) is laid over the
// actions when they are built, and again whenever the controls page changes it.
//
// It also keeps one press of Interact to one thing: every usable object that is about to
// act on the press claims it first, and only the first claim of a press is granted.
//
// And it knows the close-ups the player has open (a station's inspect camera): the back
// press (Escape, the pad's east button, Pause) closes the newest one before the pause menu
// may open.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
  // Reads the player's bindings from the settings store onto the actions again.
  void applyBindings();

  // True for the first claim made while this frame's Interact press is handled, false for
  // every later one (another object already took the press).
  bool claimInteract();

  // A close-up opened: `close` is what the back press does to it (it may only step back
  // inside it, and call closedCloseUp once it is really closed).
  void openedCloseUp(dl::Component& view, std::function<void()> close);
  void closedCloseUp(const dl::Component& view);
  // Passes the back press to the newest close-up still there; false when none is open.
  bool backToNewestCloseUp();
  bool closeUpOpen();

  static void describe(dl::TypeBuilder<PlayerInputManager>&) {}

 private:
  void forgetGoneCloseUps();

  std::vector<std::pair<dl::Handle<dl::Component>, std::function<void()>>> _closeUps;
  // The frame whose press was claimed, plus one (0: none yet).
  std::uint64_t _claimedFrame = 0;
};

// Registers PlayerInputManager with the type registry.
void registerPlayerInputTypes();

}  // namespace game
