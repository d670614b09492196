// Player_Movement: walks the player left and right. The frame step reads the Movement
// action, drives the "isWalking" flag and turns the player to face the way it walks; the
// physics step sets the body's horizontal velocity. Other behaviours stop the player
// through `allow` and slow it through ManipulatePlayerSpeed. A player stopped mid-stride
// stands still: the first physics step after `allow` is cleared ends the walk, so the
// player does not slide on at walking speed away from the console or close-up that
// holds them.
#pragma once

#include "engine/anim/animation_state_machine.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_body.h"

namespace game {

class PlayerInputManager;

class Player_Movement : public dl::Behaviour {
 public:
  // While false, input is not read; after the walk has been stopped once, the physics
  // step leaves the velocity to physics and to whatever holds the player.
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
  // Whether the last physics step drove the walk (so the next held one stops it).
  bool _walkDriven = false;
  dl::Handle<PlayerInputManager> _playerInputManager;
};

}  // namespace game
