// The skippable death (an assist): once the death sequence has run its first second, any
// fresh key, pad button or click ends it: the restart comes as soon as it is let go, as
// the sequence's end would have brought it.
#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Started by a dying behaviour beside its death sequence when the assist is on; ends
// with the behaviour.
dl::Routine skipDeathOnKey(dl::Behaviour& dying);

}  // namespace game
