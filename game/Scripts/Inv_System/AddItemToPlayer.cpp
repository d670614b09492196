#include "game/Scripts/Inv_System/AddItemToPlayer.h"

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Inv_System/Item.h"

namespace game {

void AddItemToPlayer::describe(dl::TypeBuilder<AddItemToPlayer>& t) {
  t.field("playerItem", &AddItemToPlayer::playerItem);
}

void AddItemToPlayer::onCreate() {
  _item = object().find<Item>();
  if (!_item) {
    log("AddItemToPlayer: " + object().path() + ": no Item on this object; nothing will be handed to the player");
    return;
  }
  _item->OnItemPickedUp.subscribe(this, &AddItemToPlayer::EnableItem);
}

void AddItemToPlayer::EnableItem(dl::Component*, const dl::EmptyArgs&) {
  if (playerItem) playerItem->setActive(true);
  dl::SceneObject* player = findPlayer(*scene());
  if (Inventory_System* inventory = player ? player->find<Inventory_System>() : nullptr)
    inventory->RemoveItem(_item->item_ID);
}

}  // namespace game
