// Registers doors, lockers, inspection, hidden items, level titles, the menu buttons'
// hover slide and the tween capacity with the type registry.
#pragma once

namespace game {

void registerPassageAndInspectTypes();

}  // namespace game
