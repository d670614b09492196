// WorldPointer: pointer notifications on objects with colliders, seen through the
// active camera. Each frame the ray under the pointer meets each live collider in the
// plane of its object's z; of the colliders it hits, the one nearest the camera (the
// first in tree order on a tie) is the object under the pointer. Its live behaviours
// then hear, in this order:
//   onPointerEnter  the frame the pointer comes over the object
//   onPointerOver   every frame while it is over (including the first)
//   onPointerDown   the primary button went down over it; it becomes the pressed object
//   onPointerDrag   every frame the button stays held and the pointer moved (to the
//                   pressed object, wherever the pointer is)
//   onPointerUp     the button went up (to the pressed object)
//   onPointerClick  ... over the same object it went down on
//   onPointerExit   the frame the pointer leaves it (or UI takes the pointer)
// A behaviour may destroy or move anything in its handler; the rest of the frame's
// notifications skip what is gone.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace dl {

class Behaviour;
class Scene;
class SceneObject;
struct CameraProjection;
struct UiInputFrame;

class WorldPointer {
 public:
  // `blocked`: the UI has the pointer this frame, so no object is under it.
  void update(Scene& scene, const UiInputFrame& in, bool blocked);
  // The object under the pointer as of the last update, or null.
  SceneObject* hovered() const { return hovered_.get(); }
  SceneObject* pressed() const { return pressed_.get(); }

  // The nearest object whose collider is under a window point (top-left origin), or null.
  static SceneObject* pick(Scene& scene, const CameraProjection& camera, Vec2 windowPoint);

 private:
  template <void (Behaviour::*Hook)()>
  void notify(SceneObject* object);

  std::vector<Handle<Behaviour>> notified_;
  Handle<SceneObject> hovered_;
  Handle<SceneObject> pressed_;
};

}  // namespace dl
