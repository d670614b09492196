/*
 * Moves a cover aside and switches on the item behind it. Pointer and Interact both end in
 * slideAside, where _revealed marks the first slide; after that TryInteract ignores presses and
 * the prompt fades out. onFrame measures the distance that TryInteract tests, so a press is judged
 * by the latest frame.
 */
#include "game/Scripts/Levels/Level_1/ShowHiddenItem.h"

#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void ShowHiddenItem::describe(dl::TypeBuilder<ShowHiddenItem>& t) {
  t.field("newPos", &ShowHiddenItem::newPos);
  t.field("duration", &ShowHiddenItem::duration);
  t.field("range", &ShowHiddenItem::range);
  t.field("hiddenItem", &ShowHiddenItem::hiddenItem);
}

void ShowHiddenItem::onWake() {
  // Before any creation step: the covered item makes no prompt and hears no press.
  if (hiddenItem) hiddenItem->setEnabled(false);
}

void ShowHiddenItem::onCreate() {
  _player = findPlayer(*scene());
  _pInputManager = playerInputManagerOf(_player.get());
  if (range > 0 && _pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &ShowHiddenItem::TryInteract);
  _prompt = findPromptGroup(object());
  if (_prompt) _prompt->opacity = 0;
}

void ShowHiddenItem::onFrame() {
  if (!_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (_prompt) fadePrompt(*scene(), *_prompt, !_revealed && range > 0 && withinReach(_distance, range), 0.3f);
}

void ShowHiddenItem::TryInteract(const dl::ActionContext&) {
  if (_revealed || !live() || !withinReach(_distance, range)) return;
  // Claimed last, so a press that is out of reach or comes after the reveal is not claimed here.
  if (!claimInteract(_pInputManager.get())) return;
  slideAside();
}

void ShowHiddenItem::onPointerOver() { slideAside(); }

void ShowHiddenItem::slideAside() {
  dl::moveTo(*scene(), object(), newPos, duration, dl::Space::Local).ease(dl::Ease::InOutSine);
  // The item is switched on just once; later pointer frames must not enable it again if something
  // else has disabled it since.
  if (_revealed) return;
  _revealed = true;
  if (hiddenItem) hiddenItem->setEnabled(true);
}

}  // namespace game
