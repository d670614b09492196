// WakeOnEntry: a trigger area that switches objects on the first time the player walks
// into it, and then switches itself off. The basement uses it so that what lives there
// starts its own clock when the player arrives rather than when the level loads.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace game {

class WakeOnEntry : public dl::Behaviour {
 public:
  std::vector<dl::Handle<dl::SceneObject>> targets;

  void onTriggerEnter(dl::Component& other) override;

  static void describe(dl::TypeBuilder<WakeOnEntry>& t);
};

}  // namespace game
