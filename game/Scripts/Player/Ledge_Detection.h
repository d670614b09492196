// Ledge_Detection: sits on a child of the player where its hands reach. A ledge is there
// when ground touches the small circle around the hands while the box just above them is
// free. LedgeClimb at such a moment sets "climbLedge", waits one second per clip of the
// animation state the player is in at the press, clears "climbLedge" and puts the player at
// this object's position plus `offset`, so walking during the climb moves the landing point.
#pragma once

#include <vector>

#include "engine/anim/animation_state_machine.h"
#include "engine/core/behaviour.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerInputManager;

class Ledge_Detection : public dl::Behaviour {
 public:
  bool ledgeDetected = false;
  dl::LayerMask groundLayerMask;
  // Where the player lands, from this object's position (all three components).
  dl::Vec3 offset;
  dl::Handle<dl::AnimationStateMachine> playerAnim;
  // The box above the hands is free.
  bool _canDetect = false;
  float radius = 0;
  // The box above the ledge, from this object; only x and y of the offset count.
  dl::Vec3 boxOffset;
  dl::Vec2 boxSize;

  void onCreate() override;
  void onFrame() override;

  // Subscribed to LedgeClimb's performed phase.
  void ClimbLedge(const dl::ActionContext& context);

  static void describe(dl::TypeBuilder<Ledge_Detection>& t);

 private:
  dl::Routine StartClimbLedge();

  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _playerInputManager;
  std::vector<dl::Collider*> _hits;  // the query's answer, kept to spare an allocation each frame
};

}  // namespace game
