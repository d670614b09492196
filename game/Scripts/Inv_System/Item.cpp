#include "game/Scripts/Inv_System/Item.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/Dissolve.h"
#include "game/Scripts/Interactables/PickupNotice.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Item::describe(dl::TypeBuilder<Item>& t) {
  t.field("item_ID", &Item::item_ID);
  t.field("displayName", &Item::displayName);
  t.field("range", &Item::range);
  t.field("source", &Item::source);
  t.field("customeSprite", &Item::customeSprite);
  t.field("customeSize", &Item::customeSize);
  t.event("OnItemPickedUp", &Item::OnItemPickedUp);
  t.field("isImportant", &Item::isImportant);
  t.field("lightSource", &Item::lightSource);
  t.field("minVal", &Item::minVal);
  t.field("maxVal", &Item::maxVal);
  t.field("delayTime", &Item::delayTime);
  t.method("PickupItem", &Item::PickupItem);
  t.method("PlayPickupSound", &Item::PlayPickupSound);
}

void Item::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Item::Interact);
  else
    log("Item: " + object().path() + ": no player with a PlayerInputManager; the item cannot be taken");

  _canvasGroup = findPromptGroup(object());
  if (dl::SpriteDrawer* own = object().find<dl::SpriteDrawer>()) _material = &own->ownMaterial();
  _spriteRenderer = object().findInChildren<dl::SpriteDrawer>(true);
  if (_canvasGroup) _canvasGroup->opacity = 0;
  if (isImportant) startRoutine(pulseLight());
}

void Item::onFrame() {
  if (_isDissolving || !_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (_canvasGroup) fadePrompt(*scene(), *_canvasGroup, withinReach(_distance, range), 1);
}

void Item::Interact(const dl::ActionContext&) {
  if (!object().activeInScene() || !enabled() || _isDissolving || !withinReach(_distance, range)) return;
  if (!claimInteract(_pInputManager)) return;
  Inventory_System* inventory = _player ? _player->find<Inventory_System>() : nullptr;
  if (!inventory) {
    log("Item: " + object().path() + ": the player has no Inventory_System");
    return;
  }
  if (!inventory->CheckForEmptySlot()) {
    log("No space available in inventory");
    return;
  }
  const dl::AssetRef<dl::Sprite> sprite =
      customeSprite ? customeSprite : (_spriteRenderer ? _spriteRenderer->sprite : dl::AssetRef<dl::Sprite>{});
  const dl::Color color = _spriteRenderer ? _spriteRenderer->color : dl::Color{1, 1, 1, 1};
  inventory->AddItem(item_ID, sprite, color, customeSize);
  PickupItem();
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.unsubscribe(this, &Item::Interact);
}

void Item::PickupItem() {
  OnItemPickedUp.raise(this, {});
  std::string name = displayName;
  if (name.empty()) {
    name = item_ID;
    std::replace(name.begin(), name.end(), '_', ' ');
  }
  announcePickup(*scene(), name);
  PlayPickupSound();
  _isDissolving = true;
  if (_material) {
    if (dl::SpriteDrawer* own = object().find<dl::SpriteDrawer>()) dissolveToNothing(*scene(), *own, 2);
  }
  if (isImportant && lightSource)
    dl::tweenFloat(
        *scene(), *lightSource, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, 0.0f, 2.0f);
  if (_canvasGroup) dl::fadeTo(*scene(), *_canvasGroup, 0, 1);
  scene()->destroy(object(), 2.1f);
}

void Item::PlayPickupSound() {
  if (!source) return;
  source->volume = random().range(0.8f, 1.2f);
  source->pitch = random().range(0.8f, 1.2f);
  source->playOneShot(source->clip);
}

dl::Routine Item::pulseLight() {
  for (;;) {
    if (_isDissolving || !lightSource) co_return;
    dl::tweenFloat(
        *scene(), *lightSource, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, minVal, delayTime);
    co_await dl::wait(delayTime);
    if (_isDissolving || !lightSource) co_return;
    dl::tweenFloat(
        *scene(), *lightSource, [](dl::LightEmitter& l) { return l.intensity; },
        [](dl::LightEmitter& l, float v) { l.intensity = v; }, maxVal, delayTime);
    co_await dl::wait(delayTime);
  }
}

}  // namespace game
