/*
 * Registers six classes of the fuse box under string names in a single call. Each name is written
 * out separately from its class, so renaming a class in the code leaves the registered name
 * unchanged until the string is edited too.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/FuseBoxTypes.h"

#include "game/Scripts/Levels/Level_1/FuseBox/FuseBoxKeys.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseCode_Arrow.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseSwitch.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_FuseCode.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_fusesSwitching.h"
#include "game/Scripts/Levels/Level_1/FuseBox/Password_Fuse_Box.h"

namespace game {

void registerFuseBoxTypes() {
  dl::registerType<FuseCode_Arrow>("FuseCode_Arrow");
  dl::registerType<Lvl1_FuseCode>("Lvl1_FuseCode");
  dl::registerType<FuseSwitch>("FuseSwitch");
  dl::registerType<Lvl1_fusesSwitching>("Lvl1_fusesSwitching");
  dl::registerType<Password_Fuse_Box>("Password_Fuse_Box");
  dl::registerType<FuseBoxKeys>("FuseBoxKeys");
}

}  // namespace game
