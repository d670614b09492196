/*
 * Registers five behaviours with the engine's type registry, each under its own class name. The
 * strings are written by hand, so renaming a class leaves its registered name as it was.
 */
#include "game/Scripts/Player_Triggers/PlayerTriggerTypes.h"

#include "game/Scripts/Levels/Level_1/HiddenLvl_ChoosingOption.h"
#include "game/Scripts/Player_Triggers/Flashback.h"
#include "game/Scripts/Player_Triggers/FlashbackTrigger.h"
#include "game/Scripts/Player_Triggers/Hellucinate.h"
#include "game/Scripts/Player_Triggers/HellucinateCollisionTrigger.h"

namespace game {

void registerPlayerTriggerTypes() {
  dl::registerType<Hellucinate>("Hellucinate");
  dl::registerType<HellucinateCollisionTrigger>("HellucinateCollisionTrigger");
  dl::registerType<Flashback>("Flashback");
  dl::registerType<FlashbackTrigger>("FlashbackTrigger");
  dl::registerType<HiddenLvl_ChoosingOption>("HiddenLvl_ChoosingOption");
}

}  // namespace game
