// Registers the barricade and the elevator of Level_1 with the type registry.
#pragma once

namespace game {

void registerElevatorTypes();

}  // namespace game
