/*
 * Gives the scene's tweens a capacity of 50000, with 50 sequences.
 */
#include "game/Scripts/GameController/SetMaxTween.h"

#include "engine/tween/tweens.h"

namespace game {

void SetMaxTween::onCreate() { dl::tweens(*scene()).setCapacity(kTweens, kSequences); }

}  // namespace game
