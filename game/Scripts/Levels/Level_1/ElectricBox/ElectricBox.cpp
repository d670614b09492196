#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

void ElectricBox::describe(dl::TypeBuilder<ElectricBox>& t) {
  t.field("isOpen", &ElectricBox::isOpen);
  t.field("range", &ElectricBox::range);
  t.field("fade", &ElectricBox::fade);
  t.field("inspectCamera", &ElectricBox::inspectCamera);
  t.field("gameplayCamera", &ElectricBox::gameplayCamera);
  t.field("isPuzzleOneComplete", &ElectricBox::isPuzzleOneComplete);
  t.field("puzzleOne", &ElectricBox::puzzleOne);
  t.field("puzzleOneController", &ElectricBox::puzzleOneController);
  t.method("HandlePuzzleOne", &ElectricBox::HandlePuzzleOne);
}

void ElectricBox::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &ElectricBox::TryInteract);
  else
    log("ElectricBox: " + object().path() + ": no player with a PlayerInputManager; the box cannot be opened");
  _canvas = findPromptGroup(object());
  if (_canvas) _canvas->opacity = 0;
  if (puzzleOneController)
    puzzleOneController->OnPuzzleComplete.subscribe(this, &ElectricBox::OnPuzzleOneSignalReceive);
}

void ElectricBox::onFrame() {
  if (!_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (_canvas) fadePrompt(*scene(), *_canvas, withinReach(_distance, range), 1);
}

void ElectricBox::TryInteract(const dl::ActionContext&) {
  if (!withinReach(_distance, range) || !claimInteract(_pInputManager.get())) return;
  setOpen(!isOpen);
}

void ElectricBox::setOpen(bool open) {
  isOpen = open;
  if (_player)
    if (Player_Movement* movement = _player->find<Player_Movement>()) movement->allow = !isOpen;
  if (_pInputManager) {
    if (open)
      _pInputManager->openedCloseUp(*this, [this] { setOpen(false); });
    else
      _pInputManager->closedCloseUp(*this);
  }
  HandlePuzzleOne();
}

void ElectricBox::HandlePuzzleOne() {
  // Checked when closing too: wires that reach the inventory while the box stands open
  // are taken on the way out.
  if (Inventory_System* inventory = _player ? _player->find<Inventory_System>() : nullptr)
    if (inventory->CheckForItem(kWiresItem)) {
      inventory->RemoveItem(kWiresItem);
      if (puzzleOneController) puzzleOneController->setEnabled(true);
    }
  if (isOpen)
    startSwitch(FocusOnPuzzle(puzzleOne));
  else
    startSwitch(ExitPuzzle());
}

void ElectricBox::startSwitch(dl::Routine routine) {
  stopRoutine(_switch);
  _switch = startRoutine(std::move(routine));
}

dl::Routine ElectricBox::FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn) {
  if (fade) dl::fadeTo(*scene(), *fade, 1, 1);
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(true);
  if (gameplayCamera) gameplayCamera->setActive(false);
  if (inspectCamera && objectToFocusOn) {
    const dl::Vec3 target = objectToFocusOn->position();
    inspectCamera->setPosition({target.x, target.y, target.z - kCameraDistance});
  }
  if (fade) dl::fadeTo(*scene(), *fade, 0, 1);
}

dl::Routine ElectricBox::ExitPuzzle() {
  if (fade) dl::fadeTo(*scene(), *fade, 1, 1);
  co_await dl::wait(1);
  if (inspectCamera) inspectCamera->setActive(false);
  if (gameplayCamera) gameplayCamera->setActive(true);
  if (inspectCamera && gameplayCamera) inspectCamera->setPosition(gameplayCamera->position());
  if (fade) dl::fadeTo(*scene(), *fade, 0, 1);
  if (isPuzzleOneComplete) OnElectricBoxPuzzleComplete.raise(this, {"ElectricBox"});
}

void ElectricBox::OnPuzzleOneSignalReceive(dl::Component*, const dl::EmptyArgs&) { isPuzzleOneComplete = true; }

}  // namespace game
