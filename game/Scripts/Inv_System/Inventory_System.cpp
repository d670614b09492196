#include "game/Scripts/Inv_System/Inventory_System.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Inventory_System::describe(dl::TypeBuilder<Inventory_System>& t) {
  t.field("slots", &Inventory_System::slots);
  t.field("itemIDs", &Inventory_System::itemIDs);
}

void Inventory_System::onCreate() {
  if (slots.size() < itemIDs.size())
    log("Inventory_System: " + object().path() + ": " + std::to_string(itemIDs.size()) + " item IDs but only " +
        std::to_string(slots.size()) + " slots; the slots past the last one hold items without showing them");
  for (std::size_t i = 0; i < itemIDs.size(); ++i) {
    itemIDs[i].clear();
    showEmpty(i, false);
  }
}

dl::SceneObject* Inventory_System::slot(std::size_t i) const { return i < slots.size() ? slots[i].get() : nullptr; }

void Inventory_System::showEmpty(std::size_t i, bool resetSize) {
  dl::SceneObject* s = slot(i);
  if (!s) return;
  if (resetSize)
    if (auto* rect = s->find<dl::UiRect>()) rect->size = kEmptySlotSize;
  if (auto* group = s->find<dl::UiGroup>()) dl::fadeTo(*scene(), *group, 0, 0.3f);
  if (auto* image = s->find<dl::UiImage>()) {
    image->sprite = {};
    image->color = {0, 0, 0, 1};
  }
}

void Inventory_System::AddItem(const std::string& desiredItemID, const dl::AssetRef<dl::Sprite>& itemesSprite,
                               dl::Color color, dl::Vec2 size) {
  for (std::size_t i = 0; i < itemIDs.size(); ++i) {
    if (itemIDs[i] == desiredItemID) return;
    if (!itemIDs[i].empty()) continue;
    itemIDs[i] = desiredItemID;
    if (dl::SceneObject* s = slot(i)) {
      if (auto* rect = s->find<dl::UiRect>()) rect->size = size;
      if (auto* image = s->find<dl::UiImage>()) {
        image->sprite = itemesSprite;
        image->color = color;
      }
      if (auto* group = s->find<dl::UiGroup>()) dl::fadeTo(*scene(), *group, 1, 1);
    }
    log(desiredItemID + " Item Added");
    return;
  }
}

void Inventory_System::RemoveItem(const std::string& desiredItemID) {
  const auto it = std::find(itemIDs.begin(), itemIDs.end(), desiredItemID);
  if (it == itemIDs.end()) return;
  it->clear();
  showEmpty(static_cast<std::size_t>(it - itemIDs.begin()), true);
  log(desiredItemID + " Item Removed");
}

bool Inventory_System::CheckForEmptySlot() const {
  return std::find(itemIDs.begin(), itemIDs.end(), std::string()) != itemIDs.end();
}

bool Inventory_System::CheckForItem(const std::string& itemID) const {
  return std::find(itemIDs.begin(), itemIDs.end(), itemID) != itemIDs.end();
}

}  // namespace game
