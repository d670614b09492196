// UI tweens on the scene's tween runner: a group's or a text's fade (the text's colour
// alpha), a rect's anchored position and its anchored x alone. Each starts from the
// current value and returns the usual builder (.ease, .unscaled, .onComplete...).
//
//   dl::fadeTo(scene, promptGroup, 1, 1.0f);
//   dl::anchoredXTo(scene, rect, orgX + 20, 0.15f).unscaled();
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace dl {

class Scene;
class UiGroup;
class UiText;
class UiRect;

TweenBuilder fadeTo(Scene& scene, UiGroup& group, float opacity, float duration);
TweenBuilder fadeTo(Scene& scene, UiText& text, float alpha, float duration);
TweenBuilder anchoredPositionTo(Scene& scene, UiRect& rect, Vec2 to, float duration);
TweenBuilder anchoredXTo(Scene& scene, UiRect& rect, float x, float duration);

}  // namespace dl
