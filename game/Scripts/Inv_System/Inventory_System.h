// Inventory_System: the player's fixed row of slots. Each slot holds one item ID or ""
// (empty); the row in the HUD shows each held item's sprite. Other behaviours ask whether
// an ID is carried and take it out when they use it. The inventory starts empty in every
// scene; whatever the level data writes into `itemIDs` only sets the capacity.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

namespace game {

class Inventory_System : public dl::Behaviour {
 public:
  static constexpr dl::Vec2 kEmptySlotSize{100, 100};

  // The slot objects of the HUD, each with a rect, an image and a UI group.
  std::vector<dl::Handle<dl::SceneObject>> slots;
  // Parallel to `slots`; its length is the capacity. "" is an empty slot.
  std::vector<std::string> itemIDs;

  void onCreate() override;

  // Into the first slot that is empty, unless the ID sits in an earlier slot.
  void AddItem(const std::string& desiredItemID, const dl::AssetRef<dl::Sprite>& itemesSprite, dl::Color color,
               dl::Vec2 size);
  // Empties the first slot holding the ID; later ones keep theirs.
  void RemoveItem(const std::string& desiredItemID);
  bool CheckForEmptySlot() const;
  bool CheckForItem(const std::string& itemID) const;

  static void describe(dl::TypeBuilder<Inventory_System>& t);

 private:
  // Slot i's look: empty (no sprite, black, faded out over 0.3 s) or holding an item.
  void showEmpty(std::size_t i, bool resetSize);
  dl::SceneObject* slot(std::size_t i) const;
};

}  // namespace game
