#include "game/Scripts/Player/Camera_Follow.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"

namespace game {

void Camera_Follow::describe(dl::TypeBuilder<Camera_Follow>& t) {
  t.field("target", &Camera_Follow::target);
  t.field("offset", &Camera_Follow::offset);
  t.field("smoothTime", &Camera_Follow::smoothTime);
}

void Camera_Follow::onFrame() {
  if (!target) return;
  const dl::Vec3 goal = target->position() + offset;
  object().setPosition(smoothTowards(object().position(), goal, velocity, smoothTime, clock().deltaTime()));
}

dl::Vec3 smoothTowards(dl::Vec3 current, dl::Vec3 goal, dl::Vec3& velocity, float smoothTime, float deltaTime) {
  // The closed-form step of a critically damped spring (a Taylor approximation of the
  // exponential), stable for any frame time.
  const float time = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / time;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const dl::Vec3 change = current - goal;
  const dl::Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  dl::Vec3 output = goal + (change + temp) * decay;
  // Landing beyond the goal (seen from where the step began) means it passed it.
  if (dl::Vec3::dot(goal - current, output - goal) > 0) {
    output = goal;
    velocity = {};
  }
  return output;
}

}  // namespace game
