// Registers the electric box and its wire puzzle with the type registry.
#pragma once

namespace game {

void registerElectricBoxTypes();

}  // namespace game
