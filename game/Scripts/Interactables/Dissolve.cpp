/*
 * Both callbacks reach the material through the drawer on each call, so the tween holds no
 * material pointer of its own.
 */
#include "game/Scripts/Interactables/Dissolve.h"

#include "engine/render/sprite_drawer.h"
#include "engine/tween/tweens.h"

namespace game {

dl::TweenBuilder dissolveToNothing(dl::Scene& scene, dl::SpriteDrawer& drawer, float seconds) {
  return dl::tweenFloat(
      scene, drawer, [](dl::SpriteDrawer& d) { return d.ownMaterial().getFloat(kFadeProperty, 1); },
      [](dl::SpriteDrawer& d, float v) { d.ownMaterial().setFloat(kFadeProperty, v); }, 0.0f, seconds);
}

}  // namespace game
