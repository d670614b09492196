/*
 * Ties four scenery and lamp classes to the strings level data knows them by; each string stands
 * apart from its class name, so changing one breaks saved levels.
 */
#include "game/Scripts/Environment/EnvironmentTypes.h"

#include "engine/core/type_registry.h"
#include "game/Scripts/Environment/EyesFollow.h"
#include "game/Scripts/Environment/WaterDrip.h"
#include "game/Scripts/Lights/Light_Flicker.h"
#include "game/Scripts/Lights/Light_Sway.h"

namespace game {

void registerEnvironmentTypes() {
  dl::registerType<Light_Flicker>("Light_Flicker");
  dl::registerType<Light_Sway>("Light_Sway");
  dl::registerType<EyesFollow>("EyesFollow");
  dl::registerType<WaterDrip>("WaterDrip");
}

}  // namespace game
