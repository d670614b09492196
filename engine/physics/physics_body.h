// PhysicsBody: makes its object a simulated rigid body. The colliders on the object and
// on its children (down to the next body) are the body's shape. The simulation writes
// the body's position and rotation back to the object's placement after every fixed
// step; a placement set by code teleports the body.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/physics/fresh_on_copy.h"

class b2Body;
class b2Joint;

namespace dl {

class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct EnumNames<BodyType> {
  static std::vector<EnumEntry> entries() { return {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}}; }
};

class PhysicsBody : public Component {
 public:
  // Dynamic bodies feel gravity and contacts; kinematic ones move only by their velocity;
  // static ones stay put. Switching to static stops the body where it is.
  BodyType bodyType = BodyType::Dynamic;
  // Metres per second. Read back after every step; a value code writes is used by the next.
  Vec2 velocity;
  float gravityScale = 1;
  // Box2D linear damping: each step the velocity is divided by (1 + dt * linearDrag).
  float linearDrag = 0;
  // Frozen axes do not move, whatever pushes them; a body frozen in x, y and rotation is
  // immovable but still carries its triggers.
  bool freezeX = false;
  bool freezeY = false;
  bool freezeRotation = false;
  // Kilograms, spread over the body's solid colliders.
  float mass = 1;

  static void describe(TypeBuilder<PhysicsBody>& t);

  // In a running scene with a physics world (registered).
  bool simulated() const { return rt_->world != nullptr; }

 protected:
  void onLiveChanged(bool live) override;
  void onRemoved() override;

 private:
  friend class PhysicsWorld;
  enum class JointKind { None, SlideX, SlideY, SlideXFixedAngle, SlideYFixedAngle, Pin };
  struct Runtime {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    b2Joint* joint = nullptr;
    JointKind jointKind = JointKind::None;
    // The placement as last read from the object, and the pose Box2D last had, kept
    // apart so that rounding in the placement never reads as a teleport.
    Vec2 objectPosition;
    float objectAngle = 0;
    Vec2 simPosition;
    float simAngle = 0;
    bool jointStale = false;
    bool massStale = true;
  };
  FreshOnCopy<Runtime> rt_;
};

}  // namespace dl
