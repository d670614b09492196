/*
 * Checks each frame whether the player's hands are at a climbable ledge, and on the climb press
 * plays the animation and then moves the player up. The frame step writes the ledge flag and the
 * press handler reads it once; after that the routine runs to its end without looking at the flag
 * again.
 */
#include "game/Scripts/Player/Ledge_Detection.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Ledge_Detection::describe(dl::TypeBuilder<Ledge_Detection>& t) {
  t.field("ledgeDetected", &Ledge_Detection::ledgeDetected);
  t.field("groundLayerMask", &Ledge_Detection::groundLayerMask);
  t.field("offset", &Ledge_Detection::offset);
  t.field("playerAnim", &Ledge_Detection::playerAnim);
  t.field("_canDetect", &Ledge_Detection::_canDetect);
  t.field("radius", &Ledge_Detection::radius);
  t.field("boxOffset", &Ledge_Detection::boxOffset);
  t.field("boxSize", &Ledge_Detection::boxSize);
}

void Ledge_Detection::onCreate() {
  dl::SceneObject* player = object().parent();
  if (!player) {
    log("Ledge_Detection: " + object().path() + " has no parent; it must sit on a child of the player");
    return;
  }
  _player = player;
  _playerInputManager = player->find<PlayerInputManager>();
  // Relies on PlayerInput having been built in the wake step, before this creation step.
  if (_playerInputManager && _playerInputManager->playerInput)
    _playerInputManager->playerInput->Player().LedgeClimb().performed.subscribe(this, &Ledge_Detection::ClimbLedge);
  else
    log("Ledge_Detection: " + player->path() + " has no PlayerInputManager; ledges cannot be climbed");
}

void Ledge_Detection::onFrame() {
  dl::PhysicsWorld* world = dl::PhysicsWorld::of(scene());
  if (!world) return;
  const dl::Vec3 hands = object().position();
  const bool boxHit =
      world->overlapBox({hands.x + boxOffset.x, hands.y + boxOffset.y}, boxSize, groundLayerMask) != nullptr;
  _canDetect = !boxHit;
  if (!boxHit) {
    // Runs only while the upper box is free, since ground there already rules out a ledge. Any one
    // hit in the circle is enough.
    world->overlapCircleAll(hands.xy(), radius, groundLayerMask, _hits);
    ledgeDetected = !_hits.empty();
  }
  // Clears a ledge found in an earlier frame, because the branch above leaves the flag untouched
  // when the box is blocked.
  if (!_canDetect) ledgeDetected = false;
}

void Ledge_Detection::ClimbLedge(const dl::ActionContext&) {
  if (ledgeDetected) startRoutine(StartClimbLedge());
}

dl::Routine Ledge_Detection::StartClimbLedge() {
  // One second is the fallback when there is no animator to ask.
  float wait = 1;
  if (playerAnim) {
    playerAnim->setBool("climbLedge", true);
    // The state the player is in at the press (the new one is only entered this frame).
    wait = static_cast<float>(playerAnim->currentClipCount(0));
  }
  co_await dl::wait(wait);
  if (playerAnim) playerAnim->setBool("climbLedge", false);
  // Position is read after the wait, not at the press: hands at (3, 2, 0) with an offset of (1,
  // 1.5, 0) put the player at (4, 3.5, 0).
  if (_player) _player->setPosition(object().position() + offset);
}

}  // namespace game
