/*
 * Turns box probes and the Interact press into getting on, climbing and leaving a ladder. The
 * frame step refreshes the reach flags and the current ladder; the press handler and the climbing
 * routine only read them, so both act on the latest probe. Getting on disables walking, removes
 * gravity and starts the routine, which runs until getting off clears the on-ladder flag. With no
 * parent object, probing and the press handler both return early.
 */
#include "game/Scripts/Player/LadderClimbing.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Interactables/Ladder.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

// Binds the tuning values, references and probe results to the names used for them as data, and
// exposes PlayAudio as a callable method.
void LadderClimbing::describe(dl::TypeBuilder<LadderClimbing>& t) {
  t.field("audioSource", &LadderClimbing::audioSource);
  t.field("audioClip", &LadderClimbing::audioClip);
  t.field("climbAmt", &LadderClimbing::climbAmt);
  t.field("stepDelay", &LadderClimbing::stepDelay);
  t.field("ladderEndRange", &LadderClimbing::ladderEndRange);
  t.field("ladderLayer", &LadderClimbing::ladderLayer);
  t.field("groundLayer", &LadderClimbing::groundLayer);
  t.field("isLadderInReach", &LadderClimbing::isLadderInReach);
  t.field("isLadderOnTop", &LadderClimbing::isLadderOnTop);
  t.field("isLadderEndNear", &LadderClimbing::isLadderEndNear);
  t.field("isOnladder", &LadderClimbing::isOnladder);
  t.field("isGroundInReach", &LadderClimbing::isGroundInReach);
  t.field("ladderDetectBoxPos", &LadderClimbing::ladderDetectBoxPos);
  t.field("ladderDetectBoxSize", &LadderClimbing::ladderDetectBoxSize);
  t.field("groundDetectBoxOffset", &LadderClimbing::groundDetectBoxOffset);
  t.field("groundDetectBoxSize", &LadderClimbing::groundDetectBoxSize);
  t.field("topDetectBoxOffset", &LadderClimbing::topDetectBoxOffset);
  t.field("topDetectBoxSize", &LadderClimbing::topDetectBoxSize);
  t.field("anim", &LadderClimbing::anim);
  t.field("_player", &LadderClimbing::_player);
  t.method("PlayAudio", &LadderClimbing::PlayAudio);
}

void LadderClimbing::onCreate() {
  dl::SceneObject* player = object().parent();
  if (!player) {
    log("LadderClimbing: " + object().path() + " has no parent; it must sit on a child of the player");
    return;
  }
  _player = player;
  _playerMovement = player->find<Player_Movement>();
  _rb = player->find<dl::PhysicsBody>();
  _playerInputManager = player->find<PlayerInputManager>();
  // The action can be subscribed to here because PlayerInputManager builds its PlayerInput in the
  // wake step, which runs before any creation step.
  if (_playerInputManager && _playerInputManager->playerInput)
    _playerInputManager->playerInput->Player().Interact().performed.subscribe(this, &LadderClimbing::GetOnOffLadder);
  else
    log("LadderClimbing: " + player->path() + " has no PlayerInputManager; ladders cannot be used");
}

void LadderClimbing::onFrame() { probe(); }

void LadderClimbing::probe() {
  dl::PhysicsWorld* world = dl::PhysicsWorld::of(scene());
  if (!world || !_player) return;
  const dl::Vec3 here = object().position();
  const dl::Vec3 feet = _player->position();
  // The overlap test returns one collider or null, so a single ladder is considered per frame even
  // where several touch the box.
  dl::Collider* ladderCollider = world->overlapBox({here.x + ladderDetectBoxPos.x, here.y + ladderDetectBoxPos.y},
                                                   ladderDetectBoxSize, ladderLayer);
  isGroundInReach = world->overlapBox({feet.x + groundDetectBoxOffset.x, feet.y + groundDetectBoxOffset.y},
                                      groundDetectBoxSize, groundLayer) != nullptr;
  isLadderOnTop = world->overlapBox({here.x + topDetectBoxOffset.x, here.y + topDetectBoxOffset.y}, topDetectBoxSize,
                                    ladderLayer) != nullptr;

  // A collider on the ladder layer counts only if its own object carries a Ladder; otherwise the
  // reach flag stays false. The top box below tests the layer alone.
  Ladder* found = ladderCollider ? ladderCollider->object().find<Ladder>() : nullptr;
  if (ladderCollider && !found && !_reportedBareLadder) {
    // Level data put a collider on the ladder layer without a Ladder: it cannot be climbed.
    _reportedBareLadder = true;
    // Logged once in the life of this component, not once per ladder, since the probe repeats
    // every frame.
    log("LadderClimbing: " + ladderCollider->object().path() + " is on the ladder layer but has no Ladder");
  }
  isLadderInReach = found != nullptr;
  _ladder = found;
  // True only with a ladder in reach that has an end point, so the top rules in GetOnOffLadder can
  // use both without testing them. The distance is measured from this object, not from the
  // player's feet: with a range of 1, an end point 0.8 away counts and one exactly 1 away does
  // not.
  isLadderEndNear = found && found->endPoint && dl::Vec3::distance(found->endPoint->position(), here) < ladderEndRange;
}

// Being near the end decides between the bottom and top rules. A press halfway up, with neither
// ground nor end near, matches none of them and leaves the player on the ladder.
void LadderClimbing::GetOnOffLadder(const dl::ActionContext&) {
  if (!_player) return;
  if (isLadderInReach && !isOnladder && !isLadderEndNear) {
    // From below: the player climbs from where it stands.
    getOn();
    return;
  }
  if (isGroundInReach && isOnladder && !isLadderEndNear) {
    getOff();
    return;
  }
  if (!isLadderEndNear) return;
  Ladder* ladder = _ladder.get();
  if (isOnladder) {
    const dl::Vec3 end = ladder->endPoint->position();
    // The lift sets the player down slightly above the end point: an end at y 5 gives y 5.3. The
    // move comes before getOff, so gravity returns only once the player is there.
    _player->setPosition({end.x, end.y + kTopExitLift, end.z});
    getOff();
    return;
  }
  // A ladder without a climbingPos cannot be entered from the top; the press then does nothing.
  if (isLadderInReach && ladder->climbingPos) {
    // From the top: onto the rungs, turned round to face the way down the ladder is climbed.
    _player->setPosition(ladder->climbingPos->position());
    getOn();
    // The mirrored x scale and isFacingRight must flip together, or walking would resume with a
    // facing that contradicts the picture. The y and z scales are set to 1.
    _player->setLocalScale({-_player->localScale().x, 1, 1});
    if (_playerMovement) _playerMovement->isFacingRight = !_playerMovement->isFacingRight;
  }
}

void LadderClimbing::getOn() {
  isOnladder = true;
  if (_playerMovement) _playerMovement->setEnabled(false);
  if (_rb) _rb->gravityScale = kClimbingGravity;
  setAnimation("onLadder", true);
  // A sequence left over from a quick off-and-on would climb every step twice.
  stopRoutine(_climbing);
  _climbing = startRoutine(Climb());
}

// Does not stop the climbing routine: it ends by itself when its current wait is over and it sees
// isOnladder false.
void LadderClimbing::getOff() {
  isOnladder = false;
  if (_playerMovement) _playerMovement->setEnabled(true);
  if (_rb) _rb->gravityScale = kWalkingGravity;
  setAnimation("onLadder", false);
  setAnimation("climbing", false);
}

// Takes one step per pass. Input and probe flags are read only at the start of a step, so a change
// of direction takes effect after at most stepDelay seconds.
dl::Routine LadderClimbing::Climb() {
  while (isOnladder) {
    float v = 0;
    if (_playerInputManager && _playerInputManager->playerInput)
      v = _playerInputManager->playerInput->Player().Movement().value<dl::Vec2>().y;
    bool moving = false;
    // Ground under the feet blocks the way down, and no ladder in the top box blocks the way up. A
    // blocked pass still waits a full stepDelay before trying again.
    if (v < 0 && isGroundInReach) {
      log("Cant move down");
    } else if (v > 0 && !isLadderOnTop) {
      log("Cant move up");
    } else if (v != 0 && _player) {
      // The target is counted from the current height: at y 2 with climbAmt 0.5, full input up
      // leads to 2.5 and half input to 2.25. The tween lasts as long as the wait below, so steps
      // follow on without a gap.
      dl::moveAxisTo(*scene(), *_player, dl::Axis::Y, _player->position().y + v * climbAmt, stepDelay);
      PlayAudio();
      moving = true;
    }
    // Set on every pass, so a blocked or idle pass also ends the climbing animation.
    setAnimation("climbing", moving);
    co_await dl::wait(stepDelay);
  }
}

void LadderClimbing::PlayAudio() {
  if (!audioSource || !audioClip) return;
  // Volume and pitch are drawn separately, each between 0.8 and 1.2, so repeated steps do not
  // sound identical.
  audioSource->volume = random().range(0.8f, 1.2f);
  audioSource->pitch = random().range(0.8f, 1.2f);
  audioSource->playOneShot(audioClip);
}

void LadderClimbing::setAnimation(const char* name, bool value) {
  if (anim) anim->setBool(name, value);
}

}  // namespace game
