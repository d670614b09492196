/*
 * Hands the type registry the creature behaviours and the player's catch handling, each under a
 * string equal to its class name. One call to registerCreatureTypes covers them all, and nothing
 * else happens here.
 */
#include "game/Scripts/Creature/CreatureTypes.h"

#include "engine/core/type_registry.h"
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"
#include "game/Scripts/Creature/Creature_Spawner.h"
#include "game/Scripts/Creature/EnableSpawner.h"
#include "game/Scripts/Creature/Entity0_Controller.h"
#include "game/Scripts/Player/PlayerCaught.h"

namespace game {

void registerCreatureTypes() {
  dl::registerType<Creature_Chase_AI>("Creature_Chase_AI");
  dl::registerType<Creature_Spawner>("Creature_Spawner");
  dl::registerType<EnableSpawner>("EnableSpawner");
  dl::registerType<Entity0_Controller>("Entity0_Controller");
  dl::registerType<PlayerCaught>("PlayerCaught");
}

}  // namespace game
