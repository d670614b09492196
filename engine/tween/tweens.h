// The tween calls behaviours use: the scene's runner, value tweens through a getter and
// a setter, and the placement tweens of a scene object.
//
//   dl::tweenFloat(scene, light, [](Light& l) { return l.intensity; },
//                  [](Light& l, float v) { l.intensity = v; }, 0.0f, 2.0f)
//       .ease(dl::Ease::InOutSine)
//       .onComplete([this] { ... });
//   dl::moveTo(scene, creature, target, speed).ease(dl::Ease::InOutSine);
//   dl::stopTweens(scene, creature);   // no completion runs
//
// The target passed first is the object or component the setter writes. It is the key
// that stopTweens uses, and its handle ends the tween quietly once it is destroyed.
#pragma once

#include <string_view>

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_runner.h"

namespace dl {

class Scene;
class Component;

// Puts a tween runner on every scene made from now on.
void installTweens(EngineContext& ctx);
// The scene's runner; a scene without one gets one here.
TweenRunner& tweens(Scene& scene);

template <class T, class Get, class Set>
TweenBuilder tweenFloat(Scene& scene, T& target, Get get, Set set, float to, float duration) {
  return tweens(scene).tween<float>(target, std::move(get), std::move(set), to, duration);
}
template <class T, class Get, class Set>
TweenBuilder tweenVec2(Scene& scene, T& target, Get get, Set set, Vec2 to, float duration) {
  return tweens(scene).tween<Vec2>(target, std::move(get), std::move(set), to, duration);
}
template <class T, class Get, class Set>
TweenBuilder tweenVec3(Scene& scene, T& target, Get get, Set set, Vec3 to, float duration) {
  return tweens(scene).tween<Vec3>(target, std::move(get), std::move(set), to, duration);
}
template <class T, class Get, class Set>
TweenBuilder tweenColor(Scene& scene, T& target, Get get, Set set, Color to, float duration) {
  return tweens(scene).tween<Color>(target, std::move(get), std::move(set), to, duration);
}

// Ends every tween and sequence of `target` where it is; no completion runs.
void stopTweens(Scene& scene, const Tracked& target);

// --- placement of a scene object (the object is the target) ---
enum class Space : std::uint8_t { World, Local };
enum class Axis : std::uint8_t { X, Y, Z };
// Shortest: the short way round (a quarter turn back rather than three forward).
// Full: the Euler angles are interpolated as numbers, so -360 is a whole turn.
enum class Turn : std::uint8_t { Shortest, Full };

TweenBuilder moveTo(Scene& scene, SceneObject& object, Vec3 to, float duration, Space space = Space::World);
TweenBuilder moveAxisTo(Scene& scene, SceneObject& object, Axis axis, float to, float duration,
                        Space space = Space::World);
TweenBuilder rotateTo(Scene& scene, SceneObject& object, Vec3 eulerDegrees, float duration, Turn turn = Turn::Shortest,
                      Space space = Space::World);
// Scale is always the local scale.
TweenBuilder scaleTo(Scene& scene, SceneObject& object, Vec3 to, float duration);
TweenBuilder scaleAxisTo(Scene& scene, SceneObject& object, Axis axis, float to, float duration);

// A reflected float field of a component by name (level data naming a field). A missing
// field, or one that is not a number, is logged with the type and field names and gives
// an empty builder.
TweenBuilder tweenField(Scene& scene, Component& component, std::string_view field, float to, float duration);

}  // namespace dl
