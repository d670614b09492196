#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBoxTypes.h"

#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/GamepadCursor.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/LineController.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PointControl.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/PuzzleOneController.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/Sockets.h"

namespace game {

void registerElectricBoxTypes() {
  dl::registerType<PointControl>("PointControl");
  dl::registerType<LineController>("LineController");
  dl::registerType<Sockets>("Sockets");
  dl::registerType<PuzzleOneController>("PuzzleOneController");
  dl::registerType<ElectricBox>("ElectricBox");
  dl::registerType<GamepadCursor>("GamepadCursor");
}

}  // namespace game
