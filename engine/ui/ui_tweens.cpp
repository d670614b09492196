/*
 * Builds each tween from a getter and a setter for one property, handed to the scene's tween
 * runner with the target object, end value and duration. The lambdas capture nothing and receive
 * the target as an argument.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace dl {

TweenBuilder fadeTo(Scene& scene, UiGroup& group, float opacity, float duration) {
  return tweenFloat(
      scene, group, [](UiGroup& g) { return g.opacity; }, [](UiGroup& g, float v) { g.opacity = v; }, opacity,
      duration);
}

TweenBuilder fadeTo(Scene& scene, UiText& text, float alpha, float duration) {
  return tweenFloat(
      scene, text, [](UiText& t) { return t.color.a; }, [](UiText& t, float v) { t.color.a = v; }, alpha, duration);
}

TweenBuilder anchoredPositionTo(Scene& scene, UiRect& rect, Vec2 to, float duration) {
  return tweenVec2(
      scene, rect, [](UiRect& r) { return r.anchoredPosition; }, [](UiRect& r, Vec2 v) { r.anchoredPosition = v; }, to,
      duration);
}

// Writes x alone, so a change made to y while it runs is kept, unlike with anchoredPositionTo,
// which sets both.
TweenBuilder anchoredXTo(Scene& scene, UiRect& rect, float x, float duration) {
  return tweenFloat(
      scene, rect, [](UiRect& r) { return r.anchoredPosition.x; }, [](UiRect& r, float v) { r.anchoredPosition.x = v; },
      x, duration);
}

}  // namespace dl
