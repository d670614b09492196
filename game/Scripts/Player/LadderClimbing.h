// LadderClimbing: sits on a child of the player and lets it climb ladders. Every frame three
// boxes are probed: one for a ladder in reach (around this object), one for a ladder going
// on above (the top box), one for ground under the player's feet. Interact gets on or off,
// by the first of five rules that matches (GetOnOffLadder). On the ladder the player's
// walking is switched off and its gravity with it, and the vertical axis of Movement climbs
// in steps of `climbAmt` (scaled by the tilt) lasting `stepDelay` each; off it, gravity is 4.
#pragma once

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/physics/physics_body.h"

namespace game {

class Ladder;
class PlayerInputManager;
class Player_Movement;

class LadderClimbing : public dl::Behaviour {
 public:
  static constexpr float kClimbingGravity = 0;
  static constexpr float kWalkingGravity = 4;
  // Getting off at the top puts the feet this far above the ladder's end point.
  static constexpr float kTopExitLift = 0.3f;

  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> audioClip;
  // Height of one step at full input, and its duration in seconds.
  float climbAmt = 0;
  float stepDelay = 0;
  // Within this distance (in space) of the ladder's end point the player counts as at the top.
  float ladderEndRange = 1;
  dl::LayerMask ladderLayer;
  dl::LayerMask groundLayer;

  bool isLadderInReach = false;
  // The top box touches a ladder: there is ladder left to climb.
  bool isLadderOnTop = false;
  bool isLadderEndNear = false;
  bool isOnladder = false;
  bool isGroundInReach = false;

  // Boxes: the ladder and top boxes are placed from this object, the ground box from the
  // player. Only x and y of the offsets count.
  dl::Vec3 ladderDetectBoxPos;
  dl::Vec2 ladderDetectBoxSize;
  dl::Vec3 groundDetectBoxOffset;
  dl::Vec2 groundDetectBoxSize;
  dl::Vec3 topDetectBoxOffset;
  dl::Vec2 topDetectBoxSize;

  // Optional: the player's animations. Gets the bool "onLadder" while on a ladder and
  // "climbing" while a step moves the player, so the climbing frames only run on the move.
  dl::Handle<dl::AnimationStateMachine> anim;

  // The player: this object's parent, taken at creation.
  dl::Handle<dl::SceneObject> _player;

  void onCreate() override;
  void onFrame() override;

  // Subscribed to Interact's performed phase.
  void GetOnOffLadder(const dl::ActionContext& context);
  // One climbing step's sound, with a fresh random volume and pitch.
  void PlayAudio();

  Ladder* ladder() const { return _ladder.get(); }

  static void describe(dl::TypeBuilder<LadderClimbing>& t);

 private:
  void probe();
  void getOn();
  void getOff();
  void setAnimation(const char* name, bool value);
  dl::Routine Climb();

  dl::Handle<PlayerInputManager> _playerInputManager;
  dl::Handle<Player_Movement> _playerMovement;
  dl::Handle<dl::PhysicsBody> _rb;
  dl::Handle<Ladder> _ladder;
  dl::RoutineHandle _climbing;
  bool _reportedBareLadder = false;
};

}  // namespace game
