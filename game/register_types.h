// Registers every game behaviour type with the type registry (idempotent).
#pragma once

namespace game {
void registerGameTypes();
}  // namespace game
