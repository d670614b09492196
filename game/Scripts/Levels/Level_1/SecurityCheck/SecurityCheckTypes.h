// Registers the security console and its station with the type registry.
#pragma once

namespace game {
void registerSecurityCheckTypes();
}  // namespace game
