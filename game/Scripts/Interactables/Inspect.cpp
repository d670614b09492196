/*
 * Lets one Interact press open a close-up view and the next one close it. onCreate looks up the
 * player, its input and movement, and the shared holder layer; onFrame refreshes the distance, and
 * TryInspect judges reach by that stored value. openView and closeView mirror each other in the
 * movement permission, the time scale and the layer's opacity, so a change to one of them usually
 * needs its counterpart in the other.
 */
#include "game/Scripts/Interactables/Inspect.h"

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

namespace {
// Must stay below kCopyLingerSeconds: 1.0 s of fade against 1.1 s of linger leaves 0.1 s in which
// the copy is already invisible.
constexpr float kHolderFadeSeconds = 1.0f;
// The copy outlives the fade-out a little, so it never vanishes while still visible.
constexpr float kCopyLingerSeconds = 1.1f;
}  // namespace

void Inspect::describe(dl::TypeBuilder<Inspect>& t) {
  t.field("isOpen", &Inspect::isOpen);
  t.field("range", &Inspect::range);
  t.field("objToInspect", &Inspect::objToInspect);
  t.field("canvas", &Inspect::canvas);
}

void Inspect::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Inspect::TryInspect);
  else
    log("Inspect: " + object().path() + ": no player with a PlayerInputManager; it cannot be inspected");
  _pm = player ? player->find<Player_Movement>() : nullptr;
  dl::SceneObject* holder = scene()->findWithTag("InspectHolder");
  _inspectHolder = holder ? holder->find<dl::UiRect>() : nullptr;
  if (!_inspectHolder)
    log("Inspect: " + object().path() + ": no object tagged InspectHolder with a UiRect; it cannot be inspected");
  if (canvas) canvas->opacity = 0;
}

void Inspect::onFrame() {
  if (!_player) return;
  _distance = planeDistance(_player->position(), object().position());
  if (canvas) fadePrompt(*scene(), *canvas, withinReach(_distance, range), 1, _promptFade);
}

void Inspect::TryInspect(const dl::ActionContext&) {
  if (!object().activeInScene() || !withinReach(_distance, range)) return;
  // Claimed only after the reach test, so a press made away from this object is not taken from
  // another one that could use it.
  if (!claimInteract(_pInputManager)) return;
  if (!isOpen)
    openView();
  else
    closeView();
}

void Inspect::openView() {
  // Without the holder or the close-up there is nothing to look at; stopping time then
  // would leave the player frozen in front of an empty screen.
  if (!_inspectHolder || !objToInspect || !objToInspect->root) return;
  isOpen = true;
  if (_pm) _pm->allow = false;
  dl::SceneObject& copy = scene()->spawn(*objToInspect->root, &_inspectHolder->object());
  _spawnedCopy = &copy;
  _spawnedObj = copy.find<dl::UiRect>();
  // Unscaled because the time scale drops to 0 below; a fade on game time would stop at its start
  // and leave the layer invisible.
  if (auto* group = _inspectHolder->object().find<dl::UiGroup>())
    dl::fadeTo(*scene(), *group, 1, kHolderFadeSeconds).unscaled();
  if (_spawnedObj) _spawnedObj->anchoredPosition = {0, 0};
  clock().setTimeScale(0);
}

void Inspect::closeView() {
  // The scale goes back to 1 whatever it was before the view opened.
  clock().setTimeScale(1);
  if (_pm) _pm->allow = true;
  isOpen = false;
  if (_spawnedCopy) scene()->destroy(*_spawnedCopy, kCopyLingerSeconds);
  if (_inspectHolder)
    if (auto* group = _inspectHolder->object().find<dl::UiGroup>())
      dl::fadeTo(*scene(), *group, 0, kHolderFadeSeconds).unscaled();
}

}  // namespace game
