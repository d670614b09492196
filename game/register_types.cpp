/*
 * Gathers the registration of the engine's types and of the game's behaviour groups behind one
 * call. The engine's registration runs on each call; a flag inside the function lets the game's
 * groups run on the first call alone.
 */
#include "game/register_types.h"

#include "engine/register_types.h"
#include "game/Scripts/Creature/CreatureTypes.h"
#include "game/Scripts/Environment/EnvironmentTypes.h"
#include "game/Scripts/GameController/AssistTypes.h"
#include "game/Scripts/GameController/MenuTypes.h"
#include "game/Scripts/Interactables/InteractableTypes.h"
#include "game/Scripts/Interactables/PassageTypes.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBoxTypes.h"
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorTypes.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseBoxTypes.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheckTypes.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/TelephonePuzzleTypes.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/PlayerTypes.h"
#include "game/Scripts/Player_Triggers/PlayerTriggerTypes.h"
#include "game/Scripts/UI/PressAnyKey.h"

namespace game {

void registerGameTypes() {
  // Stands ahead of the flag, so a repeated call reaches the engine's registration again, while
  // the game's groups below are skipped.
  dl::registerEngineTypes();
  static bool done = false;
  if (done) return;
  // Set before the groups run, not after: a group that called back into this function would return
  // here instead of registering everything a second time.
  done = true;
  // Each group of behaviours adds its registration call here.
  registerPlayerInputTypes();
  registerMenuTypes();
  registerPlayerTypes();
  registerMenuPlaceholderTypes();
  registerCreatureTypes();
  registerInteractableTypes();
  registerTelephonePuzzleTypes();
  registerElectricBoxTypes();
  registerSecurityCheckTypes();
  registerPassageAndInspectTypes();
  registerFuseBoxTypes();
  registerElevatorTypes();
  registerPlayerTriggerTypes();
  registerEnvironmentTypes();
  registerAssistTypes();
}

}  // namespace game
