/*
 * Registers three classes under strings spelled exactly like the class names; this happens when
 * registerElevatorTypes is called, not by itself at program start.
 */
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorTypes.h"

#include "game/Scripts/Interactables/Handle_Barricade.h"
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorController.h"
#include "game/Scripts/Levels/Level_1/Elevator/Lvl1_ElevatorScene.h"

namespace game {

void registerElevatorTypes() {
  dl::registerType<Handle_Barricade>("Handle_Barricade");
  dl::registerType<ElevatorController>("ElevatorController");
  dl::registerType<Lvl1_ElevatorScene>("Lvl1_ElevatorScene");
}

}  // namespace game
