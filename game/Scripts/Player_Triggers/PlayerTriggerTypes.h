// Registers the zones and spells that play tricks on the player (hallucination,
// flashback) and the hidden-level option that casts one.
#pragma once

namespace game {

void registerPlayerTriggerTypes();

}  // namespace game
