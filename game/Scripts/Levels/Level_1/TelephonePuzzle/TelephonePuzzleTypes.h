// The office's chain of the telephone puzzle for scene files: LightSwitch, SoundScare
// and Telephone.
#pragma once

namespace game {

void registerTelephonePuzzleTypes();

}  // namespace game
