// Camera_Follow: keeps the camera on a target (the player), offset by `offset`, with
// critically damped smoothing over `smoothTime` seconds, in the frame step.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

class Camera_Follow : public dl::Behaviour {
 public:
  dl::Handle<dl::SceneObject> target;
  dl::Vec3 offset;
  float smoothTime = 0;

  void onFrame() override;

  dl::Vec3 currentVelocity() const { return velocity; }

  static void describe(dl::TypeBuilder<Camera_Follow>& t);

 private:
  dl::Vec3 velocity;
};

// One step of critically damped smoothing from `current` toward `goal`, with no speed
// limit. `velocity` carries over between steps; a step that would pass the goal lands on
// it and zeroes the velocity.
dl::Vec3 smoothTowards(dl::Vec3 current, dl::Vec3 goal, dl::Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace game
