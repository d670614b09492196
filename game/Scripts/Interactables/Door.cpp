/*
 * Runs a door from the Interact press, with onFrame supplying the distance that the press handler
 * tests. TryOpenDoor settles the lock first, then picks one of three paths: teleport, close or
 * open. Opening takes effect at once, while closing and teleporting are routines that wait for
 * their tweens before changing the collider or the player's position. The handle of a running
 * close is kept in _closing so that OpenDoor can cancel it.
 */
#include "game/Scripts/Interactables/Door.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/OneShotSound.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

namespace {
// Doors creak at a little under full volume, never over it.
constexpr VolumeRange kDoorVolume{0.8f, 1.0f};
// Each length times a fade, and the cover's is also the wait before the player is moved.
// Uncovering starts 0.9 + 0.3 = 1.2 s after the press and ends at 2.2 s.
constexpr float kCoverSeconds = 0.9f;
constexpr float kCoveredPause = 0.3f;
constexpr float kUncoverSeconds = 1.0f;
// Half the doorway, about: standing in it the player faces the door either way.
constexpr float kDoorwayHalfWidth = 0.3f;
}  // namespace

void Door::describe(dl::TypeBuilder<Door>& t) {
  t.field("centerOffset", &Door::centerOffset);
  t.field("openDoorClip", &Door::openDoorClip);
  t.field("closeDoorClip", &Door::closeDoorClip);
  t.field("unlockDoorClip", &Door::unlockDoorClip);
  t.field("doorLockedClip", &Door::doorLockedClip);
  t.field("range", &Door::range);
  t.field("openUI", &Door::openUI);
  t.field("isOpen", &Door::isOpen);
  t.field("duration", &Door::duration);
  t.field("doorCloseSize", &Door::doorCloseSize);
  t.field("doesTeleport", &Door::doesTeleport);
  t.field("teleportLocation", &Door::teleportLocation);
  t.field("fadeImg", &Door::fadeImg);
  t.field("isLocked", &Door::isLocked);
  t.field("keyID", &Door::keyID);
  t.method("OpenDoor", &Door::OpenDoor);
}

void Door::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Door::TryOpenDoor);
  else
    log("Door: " + object().path() + ": no player with a PlayerInputManager; the door cannot be used");

  invSystem = player ? player->find<Inventory_System>() : nullptr;
  _movement = player ? player->find<Player_Movement>() : nullptr;
  _collider = object().find<dl::CollisionBox>();
  _sprite = object().find<dl::SpriteDrawer>();
  _shadowCaster = object().find<dl::LightBlocker>();
  _audioSource = object().findInChildren<dl::SoundSource>(true);

  if (_sprite && !isOpen) _sprite->visible = false;
  if (openUI) openUI->opacity = 0;
  setShadowCaster(true);
}

void Door::onFrame() {
  if (!_player) return;
  _distance = spaceDistance(_player->position(), object().position() + centerOffset);
  if (openUI) fadePrompt(*scene(), *openUI, withinReach(_distance, range) && answersPress(), 1);
}

bool Door::playerFacesDoor() const {
  // Without a player or its movement component the facing test passes, leaving reach to decide.
  if (!_player || !_movement) return true;
  // With the door's point at x 5 and the player at x 4, ahead is 1, so only facing right counts.
  // At x 4.8 it is 0.2, inside the doorway's half width, and either direction counts.
  const float ahead = object().position().x + centerOffset.x - _player->position().x;
  if (std::fabs(ahead) <= kDoorwayHalfWidth) return true;
  return _movement->isFacingRight ? ahead > 0 : ahead < 0;
}

bool Door::answersPress() const {
  // A closed door stands in the way, so it is always in front of the player; an open one
  // leaves the press to whatever the player turned to.
  return !isOpen || doesTeleport || playerFacesDoor();
}

void Door::TryOpenDoor(const dl::ActionContext&) {
  // claimInteract comes last, so a door that is out of reach or does not answer leaves the press
  // unclaimed.
  if (!withinReach(_distance, range) || !answersPress() || !claimInteract(_pInputManager)) return;
  log("Not Locked");
  if (isLocked) {
    // Without the key, or without an inventory to look in, the press ends here with the locked
    // sound. With it, the same press unlocks the door and goes on to use it.
    if (!invSystem || !invSystem->CheckForItem(keyID)) {
      play(doorLockedClip);
      return;
    }
    // Stays cleared, so later presses ask for no key.
    isLocked = false;
    invSystem->RemoveItem(keyID);
    play(unlockDoorClip);
    log("Item Used");
  }
  if (doesTeleport)
    startRoutine(Teleport());
  else if (isOpen)
    _closing = startRoutine(CloseDoor());
  else
    OpenDoor();
}

void Door::OpenDoor() {
  // A close still under way would otherwise switch the collider and the shadow back on
  // under the open door when its wait ends.
  stopRoutine(_closing);
  isOpen = true;
  setShadowCaster(false);
  dl::scaleTo(*scene(), object(), {1, 1, 1}, duration);
  // The way is clear as soon as the opening starts, not when the scale tween ends.
  if (_collider) _collider->setEnabled(false);
  if (_sprite) _sprite->visible = true;
  play(openDoorClip);
}

dl::Routine Door::CloseDoor() {
  // Set before the wait, so a press during the closing goes to OpenDoor, which stops this routine.
  isOpen = false;
  dl::scaleTo(*scene(), object(), {doorCloseSize, 1, 1}, duration);
  play(closeDoorClip);
  // The panel stays visible while it shrinks; only after the full duration does it hide and the
  // doorway block player and light again.
  co_await dl::wait(duration);
  setShadowCaster(true);
  if (_sprite) _sprite->visible = false;
  if (_collider) _collider->setEnabled(true);
}

dl::Routine Door::Teleport() {
  if (fadeImg) dl::fadeTo(*scene(), *fadeImg, 1, kCoverSeconds);
  play(openDoorClip);
  co_await dl::wait(kCoverSeconds);
  // Happens after the cover's full fade time, so the jump is hidden when fadeImg is set. Without a
  // teleportLocation the player stays put, but the sounds and fades still run.
  if (_player && teleportLocation) _player->setPosition(teleportLocation->position());
  co_await dl::wait(kCoveredPause);
  play(closeDoorClip);
  if (fadeImg) dl::fadeTo(*scene(), *fadeImg, 0, kUncoverSeconds);
}

void Door::play(const dl::AssetRef<dl::SoundClip>& clip) {
  playVariedOneShot(_audioSource.get(), clip, random(), kDoorVolume);
}

void Door::setShadowCaster(bool on) {
  if (_shadowCaster) _shadowCaster->setEnabled(on);
}

}  // namespace game
