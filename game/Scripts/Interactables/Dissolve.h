// The pickups' dissolve: a tween of the "_Fade" property of a sprite drawer's own material
// from its current value to 0 (1 shows the whole sprite, 0 nothing).
#pragma once

#include "engine/tween/tween_runner.h"

namespace dl {
class Scene;
class SpriteDrawer;
}  // namespace dl

namespace game {

inline constexpr const char* kFadeProperty = "_Fade";

dl::TweenBuilder dissolveToNothing(dl::Scene& scene, dl::SpriteDrawer& drawer, float seconds);

}  // namespace game
