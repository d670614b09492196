/*
 * Enters ten component classes in the type registry, each under a string equal to its class name.
 * Besides the flashlight, battery, item and inventory types this covers the pickup line, ladders,
 * crates and the reach prompt.
 */
#include "game/Scripts/Interactables/InteractableTypes.h"

#include "game/Scripts/Interactables/Batteries.h"
#include "game/Scripts/Interactables/DevicePrompt.h"
#include "game/Scripts/Interactables/Ladder.h"
#include "game/Scripts/Interactables/MoveableCrate.h"
#include "game/Scripts/Interactables/PickupNotice.h"
#include "game/Scripts/Interactables/ReachPrompt.h"
#include "game/Scripts/Inv_System/AddItemToPlayer.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Player/FlashLight.h"

namespace game {

// The string is separate from the C++ name: renaming a class leaves its registered name as it was
// until the string is changed too.
void registerInteractableTypes() {
  dl::registerType<FlashLight>("FlashLight");
  dl::registerType<Batteries>("Batteries");
  dl::registerType<Item>("Item");
  dl::registerType<AddItemToPlayer>("AddItemToPlayer");
  dl::registerType<Inventory_System>("Inventory_System");
  dl::registerType<DevicePrompt>("DevicePrompt");
  dl::registerType<PickupNotice>("PickupNotice");
  dl::registerType<Ladder>("Ladder");
  dl::registerType<MoveableCrate>("MoveableCrate");
  dl::registerType<ReachPrompt>("ReachPrompt");
}

}  // namespace game
