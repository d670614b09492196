/*
 * Ties a body's membership in a PhysicsWorld to its life in a scene: it joins on going live, if
 * the scene has a world, and leaves when switched off or removed.
 */
#include "engine/physics/physics_body.h"

#include "engine/physics/physics_world.h"

namespace dl {

void PhysicsBody::describe(TypeBuilder<PhysicsBody>& t) {
  t.field("bodyType", &PhysicsBody::bodyType);
  t.field("velocity", &PhysicsBody::velocity);
  t.field("gravityScale", &PhysicsBody::gravityScale);
  t.field("linearDrag", &PhysicsBody::linearDrag);
  t.field("freezeX", &PhysicsBody::freezeX);
  t.field("freezeY", &PhysicsBody::freezeY);
  t.field("freezeRotation", &PhysicsBody::freezeRotation);
  t.field("mass", &PhysicsBody::mass);
}

void PhysicsBody::onLiveChanged(bool live) {
  if (live) {
    if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->add(*this);
  } else if (rt_->world) {
    rt_->world->remove(*this);
  }
}

void PhysicsBody::onRemoved() {
  // PhysicsWorld::remove() resets rt_, so a body that has already left is skipped here.
  if (rt_->world) rt_->world->remove(*this);
}

}  // namespace dl
