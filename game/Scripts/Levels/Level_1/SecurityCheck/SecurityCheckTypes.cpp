/*
 * Pairs each component class with its registry name; both full headers are included because
 * registration needs the complete types.
 */
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheckTypes.h"

#include "game/Scripts/Levels/Level_1/SecurityCheck/Lvl1_SecurityCheck_Interact.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"

namespace game {

void registerSecurityCheckTypes() {
  dl::registerType<SecurityCheck>("SecurityCheck");
  dl::registerType<Lvl1_SecurityCheck_Interact>("Lvl1_SecurityCheck_Interact");
}

}  // namespace game
