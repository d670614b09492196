#pragma once

namespace game {

// The fuse box of the maintenance room: its station, code lock, switches and key chooser.
void registerFuseBoxTypes();

}  // namespace game
