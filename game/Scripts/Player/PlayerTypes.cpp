/*
 * Hands nine behaviours to the type registry in one call, each paired with a name string.
 */
#include "game/Scripts/Player/PlayerTypes.h"

#include "game/Scripts/Player/Camera_Follow.h"
#include "game/Scripts/Player/DetectLight.h"
#include "game/Scripts/Player/LadderClimbing.h"
#include "game/Scripts/Player/Ledge_Detection.h"
#include "game/Scripts/Player/PlayerJumpscare.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Player_SFX.h"
#include "game/Scripts/Player/Sanity.h"
#include "game/Scripts/Player_Triggers/WakeOnEntry.h"

namespace game {

// Each string is written by hand next to its type, so renaming a class leaves its registered name
// unchanged, and a wrong template argument would put another type under that name.
void registerPlayerTypes() {
  dl::registerType<Player_Movement>("Player_Movement");
  dl::registerType<Player_SFX>("Player_SFX");
  dl::registerType<Camera_Follow>("Camera_Follow");
  dl::registerType<DetectLight>("DetectLight");
  dl::registerType<Sanity>("Sanity");
  dl::registerType<PlayerJumpscare>("PlayerJumpscare");
  dl::registerType<WakeOnEntry>("WakeOnEntry");
  dl::registerType<LadderClimbing>("LadderClimbing");
  dl::registerType<Ledge_Detection>("Ledge_Detection");
}

}  // namespace game
