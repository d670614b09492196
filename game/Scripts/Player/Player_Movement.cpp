/*
 * Turns input into walking across two steps that share `_movement`: the frame step stores the
 * input and the physics step makes a velocity of it. `_speedToUse` starts at the full speed, so
 * the player can walk before any multiplier arrives.
 */
#include "game/Scripts/Player/Player_Movement.h"

#include "engine/core/scene_object.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Player_Movement::describe(dl::TypeBuilder<Player_Movement>& t) {
  t.field("allow", &Player_Movement::allow);
  t.field("rb", &Player_Movement::rb);
  t.field("anim", &Player_Movement::anim);
  t.field("speed", &Player_Movement::speed);
  t.field("isFacingRight", &Player_Movement::isFacingRight);
  t.method("ManipulatePlayerSpeed", &Player_Movement::ManipulatePlayerSpeed);
}

void Player_Movement::onCreate() {
  _speedToUse = speed;
  _playerInputManager = dl::Handle<PlayerInputManager>(object().find<PlayerInputManager>());
}

void Player_Movement::onFrame() {
  if (!allow) {
    if (anim) anim->setBool("isWalking", false);
    return;
  }
  if (_playerInputManager && _playerInputManager->playerInput)
    _movement = _playerInputManager->playerInput->Player().Movement().value<dl::Vec2>();
  HandleAnimations();
  Flip();
}

// Input -1 at speed 3 with a multiplier of 0.5 gives x = -1.5. The body's own y is handed back, so
// walking does not cancel a fall.
void Player_Movement::onFixedStep() {
  if (!rb) return;
  if (!allow) {
    if (_walkDriven) rb->velocity = {0, rb->velocity.y};
    _walkDriven = false;
    return;
  }
  rb->velocity = {_movement.x * _speedToUse, rb->velocity.y};
  _walkDriven = true;
}

void Player_Movement::HandleAnimations() {
  if (anim) anim->setBool("isWalking", _movement.x > 0 || _movement.x < 0);
}

// Mirrors by the sign of scale x, so 1.5 becomes -1.5 and the size is kept. Zero input keeps the
// last facing.
void Player_Movement::Flip() {
  if ((isFacingRight && _movement.x < 0) || (!isFacingRight && _movement.x > 0)) {
    isFacingRight = !isFacingRight;
    dl::Vec3 scale = object().localScale();
    scale.x = -scale.x;
    object().setLocalScale(scale);
  }
}

}  // namespace game
