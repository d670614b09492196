// Registers the creature behaviours and the catch handling for level data.
#pragma once

namespace game {

void registerCreatureTypes();

}  // namespace game
