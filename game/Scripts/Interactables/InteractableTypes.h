// Registration of the usable objects, the inventory and the flashlight.
#pragma once

namespace game {
// Registers FlashLight, Batteries, Item, AddItemToPlayer, Inventory_System and DevicePrompt.
void registerInteractableTypes();
}  // namespace game
