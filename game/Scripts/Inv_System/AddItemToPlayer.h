// AddItemToPlayer: beside an Item whose pickup switches on something the player carries
// (the flashlight) instead of keeping it in a slot. The item passes through a slot: it is
// added by the pickup and removed again here, on the same press.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace game {

class Item;

class AddItemToPlayer : public dl::Behaviour {
 public:
  // Carried by the player, inactive until the item is picked up.
  dl::Handle<dl::SceneObject> playerItem;

  void onCreate() override;
  void EnableItem(dl::Component* sender, const dl::EmptyArgs& e);

  static void describe(dl::TypeBuilder<AddItemToPlayer>& t);

 private:
  Item* _item = nullptr;
};

}  // namespace game
