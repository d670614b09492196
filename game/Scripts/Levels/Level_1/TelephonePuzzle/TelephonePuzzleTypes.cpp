#include "game/Scripts/Levels/Level_1/TelephonePuzzle/TelephonePuzzleTypes.h"

#include "game/Scripts/Interactables/LightSwitch.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"
#include "game/Scripts/Scares/SoundScare.h"

namespace game {

void registerTelephonePuzzleTypes() {
  dl::registerType<LightSwitch>("LightSwitch");
  dl::registerType<SoundScare>("SoundScare");
  dl::registerType<Telephone>("Telephone");
}

}  // namespace game
