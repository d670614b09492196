// Player_Movement: walks the player left and right. The frame step reads the Movement
// action, drives the "isWalking" flag and turns the player to face the way it walks; the
// physics step sets the body's horizontal velocity. Other behaviours stop the player
// through `allow` and slow it through ManipulatePlayerSpeed.
#pragma once

#include "engine/anim/animation_state_machine.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_body.h"

namespace game {

class PlayerInputManager;

class Player_Movement : public dl::Behaviour {
 public:
  // While false, input is not read and the physics step leaves the velocity alone.
  bool allow = true;
  dl::Handle<dl::PhysicsBody> rb;
  dl::Handle<dl::AnimationStateMachine> anim;
  // Full walking speed, world units per second.
  float speed = 0;
  // Must match the way the sprite faces at the start.
  bool isFacingRight = true;

  // The multiplier always applies to the base speed: calls do not compound.
  void ManipulatePlayerSpeed(float multiplier) { _speedToUse = speed * multiplier; }

  void onCreate() override;
  void onFrame() override;
  void onFixedStep() override;

  dl::Vec2 movement() const { return _movement; }
  float speedToUse() const { return _speedToUse; }

  static void describe(dl::TypeBuilder<Player_Movement>& t);

 private:
  void HandleAnimations();
  void Flip();

  dl::Vec2 _movement;
  float _speedToUse = 0;
  dl::Handle<PlayerInputManager> _playerInputManager;
};

}  // namespace game
