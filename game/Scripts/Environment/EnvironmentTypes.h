// Registers the restless lamps and the scenery behaviours (eyes, drips) for level data.
#pragma once

namespace game {

void registerEnvironmentTypes();

}  // namespace game
