/*
 * Runs a locker from the press of Interact through the lock check to the opening or closing of its
 * panel. onFrame stores the distance, and TryInteract decides in a fixed order: reach, contents,
 * claim, lock, then open or close. Closing takes time and runs as a routine that switches the
 * contents off at its end, while opening switches them on at once. The locked answer is a second
 * routine, independent of the door.
 */
#include "game/Scripts/Interactables/Locker.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/OneShotSound.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

namespace {
constexpr VolumeRange kLockerVolume{0.8f, 1.0f};
}  // namespace

void Locker::describe(dl::TypeBuilder<Locker>& t) {
  t.field("lockedClip", &Locker::lockedClip);
  t.field("lockedNote", &Locker::lockedNote);
  t.field("lockedWord", &Locker::lockedWord);
  t.field("lockedNoteSeconds", &Locker::lockedNoteSeconds);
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
  if (dl::UiGroup* note = lockedNote ? lockedNote->object().find<dl::UiGroup>() : nullptr) note->opacity = 0;
  // The early return also skips the subscription and leaves the contents as the level set them;
  // turning isEnteractable on later does not make up for either.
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
  if (openUI) fadePrompt(*scene(), *openUI, withinReach(_distance, range), 1, _promptFade);
}

void Locker::TryInteract(const dl::ActionContext&) {
  if (!isEnteractable || !withinReach(_distance, range)) return;
  // Returns before the claim, so the press stays free for the item inside; claiming first would
  // take it away from that item.
  if (isOpen && contentsWithinReach()) return;
  if (!claimInteract(_pInputManager)) return;
  if (isLocked) {
    // A player without an inventory counts as one without the key.
    if (!invSystem || !invSystem->CheckForItem(keyID)) {
      play(lockedClip);
      // A second press restarts the note. Without the stop, the earlier routine would still fade
      // the note out in the middle of the new showing.
      stopRoutine(_lockedNote);
      _lockedNote = startRoutine(ShowLockedNote());
      return;
    }
    // Cleared for good, so the key is asked for once; the same press then goes on to open the
    // door.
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

bool Locker::contentsWithinReach() const {
  if (!itemsInside || !itemsInside->activeInScene()) return false;
  const std::vector<Item*> items = itemsInside->findAllInChildren<Item>();
  return std::any_of(items.begin(), items.end(), [](const Item* item) {
    // An item that is already dissolving no longer counts, so the next press can close the locker
    // without waiting for it to disappear.
    return item->object().activeInScene() && !item->isDissolving() && withinReach(item->distance(), item->range);
  });
}

dl::Routine Locker::ShowLockedNote() {
  dl::UiGroup* note = lockedNote ? lockedNote->object().find<dl::UiGroup>() : nullptr;
  if (!note) co_return;
  lockedNote->text = lockedWord;
  dl::fadeTo(*scene(), *note, 1, 0.15f);
  // The wait includes the fade-in: with the default 1.5 s the note is fully visible for 1.35 s,
  // then fades for 0.5 s, about 2 s in all.
  co_await dl::wait(lockedNoteSeconds);
  dl::fadeTo(*scene(), *note, 0, 0.5f);
}

void Locker::SetItemsActivateStateTo(bool doActivate) {
  if (itemsInside) itemsInside->setActive(doActivate);
}

dl::Routine Locker::CloseLocker() {
  isOpen = false;
  if (door) dl::scaleAxisTo(*scene(), *door, dl::Axis::X, 1, duration);
  // The two waits add up to the panel tween. With duration 1 and offset 0.3 the sound comes at 0.3
  // s and the contents go at 0.3 + 0.7 = 1 s; with offset 1.5 the second wait is 0 and both happen
  // at 1.5 s.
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
