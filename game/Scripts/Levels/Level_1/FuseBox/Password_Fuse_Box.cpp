/*
 * Opens and closes a close-up view of a puzzle in two stages. onFrame refreshes the distance that
 * TryInteract tests, and an accepted press goes to setOpen, which tells the input manager and
 * starts a routine that moves the view behind the cover. The view routines share _switch, so a new
 * one cuts off the one before. Completion events from the two controllers set the puzzle flags,
 * and puzzle1Complete decides which stage the next opening shows.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/Password_Fuse_Box.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_FuseCode.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_fusesSwitching.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Password_Fuse_Box::describe(dl::TypeBuilder<Password_Fuse_Box>& t) {
  t.field("lightSource", &Password_Fuse_Box::lightSource);
  t.field("isOpen", &Password_Fuse_Box::isOpen);
  t.field("range", &Password_Fuse_Box::range);
  t.field("fade", &Password_Fuse_Box::fade);
  t.field("inspectCamera", &Password_Fuse_Box::inspectCamera);
  t.field("gameplayCamera", &Password_Fuse_Box::gameplayCamera);
  t.field("puzzleOne", &Password_Fuse_Box::puzzleOne);
  t.field("puzzleTwo", &Password_Fuse_Box::puzzleTwo);
  t.field("puzzle1Complete", &Password_Fuse_Box::puzzle1Complete);
  t.field("puzzle2Complete", &Password_Fuse_Box::puzzle2Complete);
  t.field("puzzleOneController", &Password_Fuse_Box::puzzleOneController);
  t.field("puzzleTwoController", &Password_Fuse_Box::puzzleTwoController);
  t.method("HandlePuzzleOne", &Password_Fuse_Box::HandlePuzzleOne);
  t.method("HandlePuzzleTwo", &Password_Fuse_Box::HandlePuzzleTwo);
}

void Password_Fuse_Box::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Password_Fuse_Box::TryInteract);
  else
    log("Password_Fuse_Box: " + object().path() + ": no player with a PlayerInputManager; the box cannot be opened");
  _canvas = findPromptGroup(object());
  // Hidden from the start, so the prompt does not show before onFrame has measured the distance.
  if (_canvas) _canvas->opacity = 0;
  if (puzzleOneController)
    puzzleOneController->OnPuzzle1Complete.subscribe(this, &Password_Fuse_Box::OnPuzzle1Complete);
  if (puzzleTwoController)
    puzzleTwoController->OnPuzzle2Complete.subscribe(this, &Password_Fuse_Box::OnPuzzle2Complete);
}

void Password_Fuse_Box::onFrame() {
  if (!_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (_canvas) fadePrompt(*scene(), *_canvas, withinReach(_distance, range), 1);
}

void Password_Fuse_Box::TryInteract(const dl::ActionContext&) {
  // Reach is tested before the claim, so a box out of reach does not try to claim the press.
  if (!withinReach(_distance, range) || !claimInteract(_pInputManager.get())) return;
  setOpen(!isOpen);
}

void Password_Fuse_Box::setOpen(bool open) {
  isOpen = open;
  if (_pInputManager) {
    // The callback handed over here goes back through setOpen, so closing that way also reaches
    // closedCloseUp and ExitPuzzle, just like a second press of Interact.
    if (open)
      _pInputManager->openedCloseUp(*this, [this] { setOpen(false); });
    else
      _pInputManager->closedCloseUp(*this);
  }
  if (!open)
    startSwitch(ExitPuzzle());
  else if (!puzzle1Complete)
    HandlePuzzleOne();
  else
    HandlePuzzleTwo();
}

void Password_Fuse_Box::HandlePuzzleOne() { startSwitch(FocusOnPuzzle(puzzleOne)); }

void Password_Fuse_Box::HandlePuzzleTwo() { startSwitch(FocusOnPuzzle(puzzleTwo)); }

void Password_Fuse_Box::startSwitch(dl::Routine routine) {
  // A routine left waiting would wake after its second and switch the cameras against the newer
  // request, for example back to gameplay after a quick reopening.
  stopRoutine(_switch);
  _switch = startRoutine(std::move(routine));
}

dl::Routine Password_Fuse_Box::FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn) {
  if (fade) dl::fadeTo(*scene(), *fade, 1, 1);
  // Matches the one-second fade above, so the cameras change when the cover is fully drawn.
  // Changing one duration without the other would let the cut show.
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(true);
  if (gameplayCamera) gameplayCamera->setActive(false);
  lookAt(objectToFocusOn);
  if (fade) dl::fadeTo(*scene(), *fade, 0, 1);
}

dl::Routine Password_Fuse_Box::ExitPuzzle() {
  if (fade) dl::fadeTo(*scene(), *fade, 1, 1);
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(false);
  if (gameplayCamera) gameplayCamera->setActive(true);
  // Leaves the idle inspect camera at the gameplay camera's place; the next opening moves it to
  // the puzzle through lookAt.
  if (inspectCamera && gameplayCamera) inspectCamera->setPosition(gameplayCamera->position());
  if (fade) dl::fadeTo(*scene(), *fade, 0, 1);
}

void Password_Fuse_Box::OnPuzzle1Complete(dl::Component*, const dl::EmptyArgs&) {
  // Set even when the box is closed, so the next opening goes straight to the switches.
  puzzle1Complete = true;
  // The lock slides away out of the view: the player watches it go, then the view moves on
  // to the switches rather than staying on the empty place.
  if (isOpen) startSwitch(MoveToSwitches());
}

// Moves the inspect camera without activating it, so it relies on FocusOnPuzzle having made the
// camera change already. The view jumps 1 + 1 = 2 s after the match, while the lock's 5 s slide is
// still running.
dl::Routine Password_Fuse_Box::MoveToSwitches() {
  co_await dl::wait(kLockLeavesSeconds);
  if (fade) dl::fadeTo(*scene(), *fade, 1, 1);
  co_await dl::wait(1);
  lookAt(puzzleTwo);
  if (fade) dl::fadeTo(*scene(), *fade, 0, 1);
}

void Password_Fuse_Box::lookAt(const dl::Handle<dl::SceneObject>& target) {
  if (inspectCamera && target) {
    const dl::Vec3 at = target->position();
    // The camera keeps the target's x and y and steps back along z: a target at z = 3 puts it at z
    // = -5.
    inspectCamera->setPosition({at.x, at.y, at.z - kCameraDistance});
  }
}

void Password_Fuse_Box::OnPuzzle2Complete(dl::Component*, const dl::EmptyArgs&) {
  // The view is left alone here: the box stays open until the player closes it.
  puzzle2Complete = true;
  if (dl::LightEmitter* light = lightSource.get())
    dl::tweenFloat(
        *scene(), *light, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, kDimmedLight, 1.0f);
  OnPuzzleComplete.raise(this, {"fuseSwitchesPuzzle"});
}

}  // namespace game
