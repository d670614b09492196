// The assist options: help a player asks for on the "Assist" page, each off until then so
// the game plays as designed. Read from the context's settings store whenever they matter,
// so a change made in the pause menu holds from the next press, frame or death on.
//
// Stored as drop-down options. A value the page never stores (a hand-edited file) reads as
// the option being off.
#pragma once

#include <cstdint>

namespace dl {
class EngineContext;
}

namespace game::settings {

// Option 0 off, 1 on: a press of Interact starts a hold (planks, crates) and the next press
// ends it, instead of keeping the button down.
inline constexpr const char* kHoldToToggle = "Hold To Toggle";
// Option 0 full drain, 1 three quarters, 2 half: how fast the dark takes sanity.
inline constexpr const char* kSanityDrain = "Sanity Drain";
// Option 0 off, 1 on: a death restarts at the entrance of the last room entered.
inline constexpr const char* kCheckpoints = "Checkpoints";
// Option 0 off, 1 on: after its first second the death sequence ends at any key.
inline constexpr const char* kSkipDeath = "Skip Death";

// How long the death sequence must have run before a key ends it.
inline constexpr float kDeathSkipAfter = 1.0f;

bool holdToToggle(dl::EngineContext& ctx);
// 1, 0.75 or 0.5.
float sanityDrainScale(dl::EngineContext& ctx);
bool checkpointsOn(dl::EngineContext& ctx);
bool deathSkippable(dl::EngineContext& ctx);

}  // namespace game::settings
