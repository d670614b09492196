// Fades and texts of the screen overlays the death sequences drive (the full-screen cover
// and the death text). Level data names the overlay's component; it is reached through
// its reflected fields, so a UI group ("alpha"), a text or a sprite ("color") all work.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace game {

// A tween of the overlay's opacity to `alpha` over `seconds`. An overlay with neither a
// float "alpha" nor a colour "color" field is logged and left alone.
void fadeOverlay(dl::Scene& scene, dl::Component& overlay, float alpha, float seconds);
// The overlay's current opacity (1 when it has no opacity field).
float overlayOpacity(dl::Component& overlay);
// Writes its string field "text"; an overlay without one is logged.
void setOverlayText(dl::Scene& scene, dl::Component& overlay, const std::string& text);

}  // namespace game
