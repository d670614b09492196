/*
 * Starts tweens on scene objects and component fields through the scene's shared TweenRunner. Each
 * starter reads the present value as the starting point and gives the runner a setter, which
 * receives the target as an argument at every step, so the lambdas capture no reference to it. The
 * starting value is fixed when the function is called: in a sequence, call it inside the step's
 * start function, so that it begins where the earlier steps left the object.
 */
#include "engine/tween/tweens.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace dl {

void installTweens(EngineContext& ctx) {
  ctx.addSceneSetup([](Scene& scene) { tweens(scene); });
}

TweenRunner& tweens(Scene& scene) {
  // Looked up first so that repeated calls share one runner. stopTweens also comes through here,
  // so it adds a runner to a scene that has none.
  if (TweenRunner* r = scene.system<TweenRunner>()) return *r;
  return scene.addSystem<TweenRunner>(&scene.context().log);
}

void stopTweens(Scene& scene, const Tracked& target) { tweens(scene).stopAll(target); }

namespace {

constexpr float Vec3::*axisMember(Axis axis) {
  switch (axis) {
    case Axis::X:
      return &Vec3::x;
    case Axis::Y:
      return &Vec3::y;
    case Axis::Z:
      return &Vec3::z;
  }
  // Reached only by a value outside the enum, which then acts as X.
  return &Vec3::x;
}

}  // namespace

TweenBuilder moveTo(Scene& scene, SceneObject& object, Vec3 to, float duration, Space space) {
  TweenRunner& r = tweens(scene);
  if (space == Space::Local)
    return r.start<Vec3>(object, object.localPosition(), to, duration,
                         [](SceneObject& o, Vec3 v) { o.setLocalPosition(v); });
  return r.start<Vec3>(object, object.position(), to, duration, [](SceneObject& o, Vec3 v) { o.setPosition(v); });
}

TweenBuilder moveAxisTo(Scene& scene, SceneObject& object, Axis axis, float to, float duration, Space space) {
  TweenRunner& r = tweens(scene);
  float Vec3::*m = axisMember(axis);
  if (space == Space::Local)
    return r.start<float>(object, object.localPosition().*m, to, duration, [m](SceneObject& o, float v) {
      // The whole position is read back at each step and one component replaced, so tweens on X
      // and Y can run together without undoing each other.
      Vec3 p = o.localPosition();
      p.*m = v;
      o.setLocalPosition(p);
    });
  return r.start<float>(object, object.position().*m, to, duration, [m](SceneObject& o, float v) {
    Vec3 p = o.position();
    p.*m = v;
    o.setPosition(p);
  });
}

TweenBuilder rotateTo(Scene& scene, SceneObject& object, Vec3 eulerDegrees, float duration, Turn turn, Space space) {
  TweenRunner& r = tweens(scene);
  const bool local = space == Space::Local;
  // Going from 0 to -360 on one axis shows the difference: as numbers the angle passes through -90
  // and -180, while as rotations both ends are the same orientation and there is nothing to turn.
  if (turn == Turn::Full) {
    const Vec3 from = local ? object.localEuler() : object.euler();
    if (local)
      return r.start<Vec3>(object, from, eulerDegrees, duration, [](SceneObject& o, Vec3 v) { o.setLocalEuler(v); });
    return r.start<Vec3>(object, from, eulerDegrees, duration, [](SceneObject& o, Vec3 v) { o.setEuler(v); });
  }
  Quat from = local ? object.localRotation() : object.rotation();
  Quat to = Quat::fromEuler(eulerDegrees);
  if (local) return r.start<Quat>(object, from, to, duration, [](SceneObject& o, Quat q) { o.setLocalRotation(q); });
  return r.start<Quat>(object, from, to, duration, [](SceneObject& o, Quat q) { o.setRotation(q); });
}

TweenBuilder scaleTo(Scene& scene, SceneObject& object, Vec3 to, float duration) {
  return tweens(scene).start<Vec3>(object, object.localScale(), to, duration,
                                   [](SceneObject& o, Vec3 v) { o.setLocalScale(v); });
}

TweenBuilder scaleAxisTo(Scene& scene, SceneObject& object, Axis axis, float to, float duration) {
  float Vec3::*m = axisMember(axis);
  return tweens(scene).start<float>(object, object.localScale().*m, to, duration, [m](SceneObject& o, float v) {
    // As in moveAxisTo, the other two axes keep whatever they hold at this step.
    Vec3 s = o.localScale();
    s.*m = v;
    o.setLocalScale(s);
  });
}

TweenBuilder tweenField(Scene& scene, Component& component, std::string_view field, float to, float duration) {
  const TypeInfo* type = component.typeInfo();
  const FieldInfo* info = type ? type->field(field) : nullptr;
  // `info` is null both for an unregistered type and for an unknown name; the message tells them
  // apart by `type`. The kind is checked before the field is read or written.
  if (!info || info->type.kind != FieldKind::Float) {
    scene.context().log.write("tweens: " + std::string(type ? type->name : "an unregistered component") +
                              (info ? " field '" + std::string(field) + "' is not a number, not tweened"
                                    : " has no field '" + std::string(field) + "', not tweened"));
    return {};
  }
  // Through the reflected accessors, so float and double storage both work.
  const FieldValue current = info->get(component);
  const double* number = current.as<double>();
  const float from = number ? static_cast<float>(*number) : 0.0f;
  // The lambda captures just the pointer to the field's record, so that record has to outlive the
  // tween.
  return tweens(scene).start<float>(component, from, to, duration, [info](Component& c, float v) {
    info->set(c, FieldValue(static_cast<double>(v)));
  });
}

}  // namespace dl
