/*
 * Unlocks the elevator from two events, then runs its prompt, doors and ride. Each event sets its
 * own flag and calls the same check, which opens the way once both are set. From then on onFrame
 * measures the player's distance and drives the prompt and doors from it, while the Interact
 * callback reuses that stored distance to decide whether to start the teleport coroutine.
 */
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorController.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/Handle_Barricade.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/Camera_Follow.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

void ElevatorController::describe(dl::TypeBuilder<ElevatorController>& t) {
  t.field("allowInteraction", &ElevatorController::allowInteraction);
  t.field("barricade", &ElevatorController::barricade);
  t.field("range", &ElevatorController::range);
  t.field("fade", &ElevatorController::fade);
  t.field("audioSource", &ElevatorController::audioSource);
  t.field("electricBox", &ElevatorController::electricBox);
  t.field("doorR", &ElevatorController::doorR);
  t.field("doorL", &ElevatorController::doorL);
  t.field("teleportLocation", &ElevatorController::teleportLocation);
  t.field("camera_Follow", &ElevatorController::camera_Follow);
  t.field("animController", &ElevatorController::animController);
}

void ElevatorController::onCreate() {
  _canvas = findPromptGroup(object());
  // Hidden here because onFrame leaves the prompt alone while the elevator is locked.
  if (_canvas) _canvas->opacity = 0;
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  // Only the Interact press depends on this. With a player but no input manager, the prompt and
  // doors still respond to distance once the elevator is unlocked.
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &ElevatorController::tryInteract);
  else
    log("ElevatorController: " + object().path() +
        ": no player with a PlayerInputManager; the elevator cannot be used");
  // Overrides whatever value the registered field was given, so the elevator starts locked.
  allowInteraction = false;
  if (electricBox) electricBox->OnElectricBoxPuzzleComplete.subscribe(this, &ElevatorController::OnWiresConnected);
  if (barricade) barricade->OnBarricadesRemoved.subscribe(this, &ElevatorController::OnBarricadesRemoved);
}

void ElevatorController::OnWiresConnected(dl::Component*, const ElectricBox::ElectricBoxPuzzleCompleteArgs&) {
  _isPowerOn = true;
  CheckForRequirements();
}

void ElevatorController::OnBarricadesRemoved(dl::Component*, const dl::EmptyArgs&) {
  _isBarricadeRemoved = true;
  CheckForRequirements();
}

void ElevatorController::CheckForRequirements() {
  // Nothing in this class clears either flag, so the order of the two reports does not matter and
  // a repeated report changes nothing.
  if (_isPowerOn && _isBarricadeRemoved) allowInteraction = true;
}

void ElevatorController::onFrame() {
  if (!allowInteraction || !_player) return;
  _distance = planeDistance(_player->position(), object().position());
  const bool inReach = withinReach(_distance, range);
  if (_canvas) fadePrompt(*scene(), *_canvas, inReach, 1, _promptFade);
  if (inReach)
    OpenDoor();
  else
    CloseDoor();
}

void ElevatorController::OpenDoor() {
  if (doorL) dl::scaleAxisTo(*scene(), *doorL, dl::Axis::X, 0, kDoorSeconds).ease(dl::Ease::Linear);
  if (doorR) dl::scaleAxisTo(*scene(), *doorR, dl::Axis::X, 0, kDoorSeconds).ease(dl::Ease::Linear);
}

void ElevatorController::CloseDoor() {
  if (doorL) dl::scaleAxisTo(*scene(), *doorL, dl::Axis::X, 1, kDoorSeconds).ease(dl::Ease::Linear);
  if (doorR) dl::scaleAxisTo(*scene(), *doorR, dl::Axis::X, 1, kDoorSeconds).ease(dl::Ease::Linear);
}

void ElevatorController::tryInteract(const dl::ActionContext&) {
  // The claim comes last so that a locked or distant elevator does not claim a press meant for
  // something else.
  if (withinReach(_distance, range) && allowInteraction && claimInteract(_pInputManager.get()))
    startRoutine(TeleportPlayer());
}

void ElevatorController::setPlayerMayMove(bool allow) {
  if (_player)
    if (Player_Movement* movement = _player->find<Player_Movement>()) movement->allow = allow;
}

// Runs on a fixed timeline: at 0 s the cover starts to close and movement stops, at 2 s the player
// and camera are changed behind it, and at 4 s movement returns, the cover starts to lift and the
// ride is triggered. The waits do not watch the fade itself, so both use kCoverSeconds to keep in
// step with it.
dl::Routine ElevatorController::TeleportPlayer() {
  if (fade) dl::fadeTo(*scene(), *fade, 1, kCoverSeconds);
  setPlayerMayMove(false);
  co_await dl::wait(kCoverSeconds);

  if (_player && teleportLocation) {
    _player->setPosition(teleportLocation->position());
    _player->setParent(teleportLocation.get(), true);
  }
  if (camera_Follow) {
    camera_Follow->smoothTime = kRideCameraSmoothTime;
    camera_Follow->offset.y = kRideCameraHeight;
  }
  co_await dl::wait(kCoverSeconds);

  setPlayerMayMove(true);
  if (fade) dl::fadeTo(*scene(), *fade, 0, kCoverSeconds);
  if (animController) animController->setTrigger("Start");
}

}  // namespace game
