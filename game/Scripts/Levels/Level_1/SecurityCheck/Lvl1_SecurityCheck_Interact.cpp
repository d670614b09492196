/*
 * Runs the close-up of a console that the player types into. An accepted press goes through
 * setOpen to HandlePuzzleOne, which changes the cameras behind a cover, fades the input field and
 * flips the player's allow flag, in one direction for opening and the other for closing. StepBack
 * is the staged way out: it first empties and releases the field, and closes the view only when
 * there is nothing left to drop. While the field has focus, TryInteract ignores presses and
 * watchTypingKeys reads the keys from the keyboard directly. The console's completion signal is
 * passed on as OnSecurityPuzzleComplete.
 */
#include "game/Scripts/Levels/Level_1/SecurityCheck/Lvl1_SecurityCheck_Interact.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/control.h"
#include "engine/input/input_devices.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/ui_tweens.h"
#include "game/InputSystem/ControlBindings.h"
#include "game/Scripts/Interactables/ProximityReach.h"

namespace game {

// Copies only the members listed here. Members left out, such as _player and _cameraSwitch, start
// from their defaults, so a copy does not share the running routine of its source and finds its
// player in its own onCreate. A new level field has to be added to this list as well, or copies
// lose its value.
Lvl1_SecurityCheck_Interact::Lvl1_SecurityCheck_Interact(const Lvl1_SecurityCheck_Interact& other)
    : dl::Behaviour(other),
      player(other.player),
      isOpen(other.isOpen),
      range(other.range),
      fade(other.fade),
      inspectCamera(other.inspectCamera),
      gameplayCamera(other.gameplayCamera),
      isPuzzleOneComplete(other.isPuzzleOneComplete),
      puzzleOne(other.puzzleOne),
      puzzleOneController(other.puzzleOneController),
      userInput(other.userInput),
      inputFieldCanvasGroup(other.inputFieldCanvasGroup) {}

void Lvl1_SecurityCheck_Interact::describe(dl::TypeBuilder<Lvl1_SecurityCheck_Interact>& t) {
  t.field("player", &Lvl1_SecurityCheck_Interact::player);
  t.field("isOpen", &Lvl1_SecurityCheck_Interact::isOpen);
  t.field("range", &Lvl1_SecurityCheck_Interact::range);
  t.field("fade", &Lvl1_SecurityCheck_Interact::fade);
  t.field("inspectCamera", &Lvl1_SecurityCheck_Interact::inspectCamera);
  t.field("gameplayCamera", &Lvl1_SecurityCheck_Interact::gameplayCamera);
  t.field("isPuzzleOneComplete", &Lvl1_SecurityCheck_Interact::isPuzzleOneComplete);
  t.field("puzzleOne", &Lvl1_SecurityCheck_Interact::puzzleOne);
  t.field("puzzleOneController", &Lvl1_SecurityCheck_Interact::puzzleOneController);
  t.field("userInput", &Lvl1_SecurityCheck_Interact::userInput);
  t.field("inputFieldCanvasGroup", &Lvl1_SecurityCheck_Interact::inputFieldCanvasGroup);
  t.field("_distance", &Lvl1_SecurityCheck_Interact::_distance);
}

void Lvl1_SecurityCheck_Interact::onCreate() {
  const std::string where = "Lvl1_SecurityCheck_Interact on " + object().path() + ": ";
  dl::SceneObject* p = findPlayer(*scene());
  _player = p;
  _pInputmanager = playerInputManagerOf(p);
  if (_pInputmanager && _pInputmanager->playerInput)
    _pInputmanager->playerInput->Player().Interact().performed.subscribe(this,
                                                                         &Lvl1_SecurityCheck_Interact::TryInteract);
  else
    log(where + "no player with a PlayerInputManager (tag \"Player\"); the station cannot be used");
  _canvas = findPromptGroup(object());
  if (_canvas) _canvas->opacity = 0;
  if (puzzleOneController)
    puzzleOneController->OnPuzzleComplete.subscribe(this, &Lvl1_SecurityCheck_Interact::OnPuzzleOneSignalReceive);
  else
    log(where + "puzzleOneController is not set; the station holds no console");
  if (inputFieldCanvasGroup) inputFieldCanvasGroup->opacity = 0;
}

void Lvl1_SecurityCheck_Interact::onFrame() {
  // Comes before the player test so that the key states are followed on every frame, with or
  // without a player.
  watchTypingKeys();
  if (!_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (_canvas) fadePrompt(*scene(), *_canvas, withinReach(_distance, range), 1);
}

dl::ControlId Lvl1_SecurityCheck_Interact::interactKey() const {
  // The player's own key for Interact, if they moved it.
  const auto slot = ControlBindings::find(dl::DeviceKind::Keyboard, "Interact");
  // A saved binding wins; without a settings store the default key is used, and without a keyboard
  // slot for Interact the result is an empty id.
  if (auto* store = context().service<dl::SettingsStore>(); store && slot)
    return ControlBindings(*store).control(*slot);
  return slot ? ControlBindings::defaultControl(*slot) : dl::ControlId{};
}

bool Lvl1_SecurityCheck_Interact::typing() const { return userInput && userInput->focused(); }

void Lvl1_SecurityCheck_Interact::watchTypingKeys() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return;
  const bool eHeld = devices->read({dl::DeviceKind::Keyboard, 0}, interactKey()).x >= 0.5f;
  // Both edges are updated before the early return below, so they stay current while nobody types.
  // The key press that opened the station, if still held when the field takes focus, is then not
  // taken for a new press.
  const bool escape = _escapeEdge.pressed(escapeHeld(*devices));
  const bool e = _interactKeyEdge.pressed(eHeld);
  // Without the field's keyboard these keys reach the player's actions (Interact, Pause).
  // A key still held when the keyboard returns to them does not count as a press there.
  if (!isOpen || !typing()) return;
  // Escape steps back whatever the field holds. The Interact key may be a letter of the entry, so
  // it acts only while the text is empty.
  if (escape) {
    StepBack();
  } else if (e && userInput->text.empty()) {
    // The first call returns right after endEdit; the second reaches setOpen only because the
    // field then has neither focus nor text.
    StepBack();  // lets the field go
    StepBack();  // and leaves
  }
}

void Lvl1_SecurityCheck_Interact::StepBack() {
  if (!isOpen) return;
  // The text is tested as well as the focus, so an entry left behind in a field that has lost
  // focus is dropped first and the station closes on the next step.
  if (userInput && (typing() || !userInput->text.empty())) {
    // What was typed is dropped, not entered: an empty entry asks nothing of the console.
    userInput->text.clear();
    userInput->endEdit();
    return;
  }
  setOpen(false);
}

void Lvl1_SecurityCheck_Interact::TryInteract(const dl::ActionContext&) {
  if (!withinReach(_distance, range)) return;
  // Typing into the console (the key of Interact included) never opens or closes it.
  if (typing()) return;
  // Claimed last, after the reach and typing tests, so a press that would be ignored here is not
  // claimed.
  if (!claimInteract(_pInputmanager.get())) return;
  setOpen(!isOpen);
}

void Lvl1_SecurityCheck_Interact::setOpen(bool open) {
  // Must be set before HandlePuzzleOne, which takes its direction from this flag.
  isOpen = open;
  if (_pInputmanager) {
    if (open)
      _pInputmanager->openedCloseUp(*this, [this] { StepBack(); });
    else
      _pInputmanager->closedCloseUp(*this);
  }
  HandlePuzzleOne();
}

void Lvl1_SecurityCheck_Interact::HandlePuzzleOne() {
  if (isOpen) {
    // Only the camera work runs under _cameraSwitch. The console's start-up below is a routine of
    // the console itself, so closing the station does not stop it through startCameraSwitch.
    startCameraSwitch(FocusOnPuzzle(puzzleOne));
    // A start-up still running from an earlier opening goes on beside the new one.
    if (puzzleOneController && !puzzleOneController->isbyPassed)
      puzzleOneController->startRoutine(puzzleOneController->StartupConsole());
    if (inputFieldCanvasGroup) dl::fadeTo(*scene(), *inputFieldCanvasGroup, 1, 2);
    // This is the handle set in the level, not the _player that onCreate looks up. The flag
    // changes at once, a second before the cameras do.
    if (player) player->allow = false;
  } else {
    startCameraSwitch(ExitPuzzle());
    if (inputFieldCanvasGroup) dl::fadeTo(*scene(), *inputFieldCanvasGroup, 0, 2);
    if (player) player->allow = true;
  }
}

void Lvl1_SecurityCheck_Interact::startCameraSwitch(dl::Routine routine) {
  // An opening and a closing in quick succession must not both finish, or the older one would
  // change the cameras last.
  stopRoutine(_cameraSwitch);
  _cameraSwitch = startRoutine(std::move(routine));
}

void Lvl1_SecurityCheck_Interact::fadeCover(float opacity) {
  if (fade) dl::fadeTo(*scene(), *fade, opacity, 1);
}

dl::Routine Lvl1_SecurityCheck_Interact::FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn) {
  fadeCover(1);
  // Equal to the duration in fadeCover, so the cameras change under a fully drawn cover; the two
  // values have to change together.
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(true);
  if (gameplayCamera) gameplayCamera->setActive(false);
  if (inspectCamera && objectToFocusOn) {
    const dl::Vec3 target = objectToFocusOn->position();
    inspectCamera->setPosition({target.x, target.y, target.z - kInspectDistance});
  }
  fadeCover(0);
}

dl::Routine Lvl1_SecurityCheck_Interact::ExitPuzzle() {
  fadeCover(1);
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(false);
  if (gameplayCamera) gameplayCamera->setActive(true);
  // Brings the idle inspect camera back to the gameplay camera; FocusOnPuzzle places it in front
  // of the console again.
  if (inspectCamera && gameplayCamera) inspectCamera->setPosition(gameplayCamera->position());
  fadeCover(0);
  // Raised on each completed exit once the puzzle is solved, so listeners must accept repeats.
  // Reopening within the one-second wait stops this routine before it gets here.
  if (isPuzzleOneComplete) OnSecurityPuzzleComplete.raise(this, {kExitName});
}

void Lvl1_SecurityCheck_Interact::OnPuzzleOneSignalReceive(dl::Component*, const dl::EmptyArgs&) {
  isPuzzleOneComplete = true;
  // The same event serves two moments, told apart by the name it carries: kBypassName when the
  // console reports completion, kExitName when the player leaves afterwards.
  OnSecurityPuzzleComplete.raise(this, {kBypassName});
}

}  // namespace game
