// ShowHiddenItem: something that hides what lies behind it (the office painting). Every
// frame the pointer rests on its collider, it starts sliding to the local position
// `newPos` over `duration` seconds (in-out sine). Nothing slides it back.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

class ShowHiddenItem : public dl::Behaviour {
 public:
  dl::Vec3 newPos;
  float duration = 1;

  void onPointerOver() override;

  static void describe(dl::TypeBuilder<ShowHiddenItem>& t);
};

}  // namespace game
