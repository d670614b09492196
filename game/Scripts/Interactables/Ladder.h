// Ladder: marks a ladder for the player's climbing probe (LadderClimbing). Its collider sits
// on the ladder layer; the two points tell where the ladder is left at the top and where a
// player who comes from the top starts climbing down.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace game {

class Ladder : public dl::Behaviour {
 public:
  // The top exit point; getting off at the top puts the player's feet 0.3 above it.
  dl::Handle<dl::SceneObject> endPoint;
  // Where the player's feet go when it gets on from the top.
  dl::Handle<dl::SceneObject> climbingPos;

  static void describe(dl::TypeBuilder<Ladder>& t) {
    t.field("endPoint", &Ladder::endPoint);
    t.field("climbingPos", &Ladder::climbingPos);
  }
};

}  // namespace game
