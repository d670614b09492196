#include "game/Scripts/Interactables/Locker.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/OneShotSound.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

namespace {
constexpr VolumeRange kLockerVolume{0.8f, 1.0f};
}  // namespace

void Locker::describe(dl::TypeBuilder<Locker>& t) {
  t.field("isEnteractable", &Locker::isEnteractable);
  t.field("itemsInside", &Locker::itemsInside);
  t.field("door", &Locker::door);
  t.field("openDoorClip", &Locker::openDoorClip);
  t.field("closeDoorClip", &Locker::closeDoorClip);
  t.field("range", &Locker::range);
  t.field("openUI", &Locker::openUI);
  t.field("isOpen", &Locker::isOpen);
  t.field("duration", &Locker::duration);
  t.field("doorCloseSoundOffset", &Locker::doorCloseSoundOffset);
  t.field("doorOpenSize", &Locker::doorOpenSize);
  t.field("isLocked", &Locker::isLocked);
  t.field("keyID", &Locker::keyID);
  t.method("SetItemsActivateStateTo", &Locker::SetItemsActivateStateTo);
}

void Locker::onCreate() {
  if (openUI) openUI->opacity = 0;
  if (!isEnteractable) return;

  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Locker::TryInteract);
  else
    log("Locker: " + object().path() + ": no player with a PlayerInputManager; the locker cannot be used");
  invSystem = player ? player->find<Inventory_System>() : nullptr;
  _audioSource = object().findInChildren<dl::SoundSource>(true);
  SetItemsActivateStateTo(false);
}

void Locker::onFrame() {
  if (!object().activeInScene() || !isEnteractable || !_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (openUI) fadePrompt(*scene(), *openUI, withinReach(_distance, range), 1);
}

void Locker::TryInteract(const dl::ActionContext&) {
  if (!isEnteractable || !withinReach(_distance, range)) return;
  if (isLocked) {
    if (!invSystem || !invSystem->CheckForItem(keyID)) return;
    isLocked = false;
    invSystem->RemoveItem(keyID);
    log("Item Used");
  }
  if (isOpen) {
    _closing = startRoutine(CloseLocker());
    return;
  }
  // A close still under way would switch the contents off under the open panel.
  stopRoutine(_closing);
  isOpen = true;
  if (door) dl::scaleAxisTo(*scene(), *door, dl::Axis::X, doorOpenSize, duration);
  SetItemsActivateStateTo(true);
  play(openDoorClip);
}

void Locker::SetItemsActivateStateTo(bool doActivate) {
  if (itemsInside) itemsInside->setActive(doActivate);
}

dl::Routine Locker::CloseLocker() {
  isOpen = false;
  if (door) dl::scaleAxisTo(*scene(), *door, dl::Axis::X, 1, duration);
  co_await dl::wait(doorCloseSoundOffset);
  play(closeDoorClip);
  // An offset longer than the close leaves no wait after the sound.
  co_await dl::wait(std::max(0.0f, duration - doorCloseSoundOffset));
  SetItemsActivateStateTo(false);
}

void Locker::play(const dl::AssetRef<dl::SoundClip>& clip) {
  playVariedOneShot(_audioSource.get(), clip, random(), kLockerVolume);
}

}  // namespace game
