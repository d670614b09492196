// Registration of the player's walking, light and sanity behaviours and the camera.
#pragma once

namespace game {
// Registers Player_Movement, Player_SFX, Camera_Follow, DetectLight and Sanity.
void registerPlayerTypes();
}  // namespace game
