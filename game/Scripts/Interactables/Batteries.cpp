/*
 * Turns one press of Interact into a battery pickup. onCreate subscribes to the press, onFrame
 * refreshes the distance and the prompt, and TryPickBattery tests that stored distance before
 * PickupBattery adds the charge and starts the dissolve. The object lives on for a while after the
 * pickup, so _isDissolving and the unsubscription together keep it inert until it is destroyed.
 */
#include "game/Scripts/Interactables/Batteries.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/Dissolve.h"
#include "game/Scripts/Interactables/PickupNotice.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Batteries::describe(dl::TypeBuilder<Batteries>& t) {
  t.field("flashLight", &Batteries::flashLight);
  t.field("batteryAmt", &Batteries::batteryAmt);
  t.field("displayName", &Batteries::displayName);
  t.field("range", &Batteries::range);
  t.field("source", &Batteries::source);
  t.field("canvas", &Batteries::canvas);
  t.method("PickupBattery", &Batteries::PickupBattery);
  t.method("PlayPickupSound", &Batteries::PlayPickupSound);
}

void Batteries::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Batteries::TryPickBattery);
  else
    log("Batteries: " + object().path() + ": no player with a PlayerInputManager; the battery cannot be taken");
  if (canvas) canvas->opacity = 0;
  if (dl::SpriteDrawer* drawer = object().find<dl::SpriteDrawer>()) {
    _sprite = drawer;
    _material = &drawer->ownMaterial();
  }
}

void Batteries::onFrame() {
  if (_isDissolving || !_player) return;
  _distance = planeDistance(_player->position(), object().position());
  if (canvas) fadePrompt(*scene(), *canvas, withinReach(_distance, range), 1);
}

void Batteries::TryPickBattery(const dl::ActionContext&) {
  // Reach is tested first, so a battery out of reach does not call claimInteract.
  if (!withinReach(_distance, range) || !claimInteract(_pInputManager)) return;
  PickupBattery();
}

// Tests no reach and claims no press itself; TryPickBattery does both before calling it.
void Batteries::PickupBattery() {
  if (flashLight) flashLight->currBatteries += batteryAmt;
  announcePickup(*scene(), displayName);
  PlayPickupSound();
  // Stops onFrame, whose fadePrompt would otherwise keep working on the prompt that is faded out
  // below.
  _isDissolving = true;
  if (_material && _sprite) dissolveToNothing(*scene(), *_sprite, 2);
  if (canvas) dl::fadeTo(*scene(), *canvas, 0, 1);
  // _distance stays frozen within reach from here on, so a second press would add batteryAmt again
  // if the subscription remained.
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.unsubscribe(this, &Batteries::TryPickBattery);
  // The dissolve takes 2 s, so the object outlasts it by 0.1 s.
  scene()->destroy(object(), 2.1f);
}

void Batteries::PlayPickupSound() {
  if (!source) return;
  source->volume = random().range(0.8f, 1.2f);
  source->pitch = random().range(0.8f, 1.2f);
  source->playOneShot(source->clip);
}

}  // namespace game
