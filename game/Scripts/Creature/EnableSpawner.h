// EnableSpawner: keeps one creature spawner switched off from the start until a puzzle
// switches it on (the fuse switches call EnableDesiredSpawner).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace game {

class EnableSpawner : public dl::Behaviour {
 public:
  dl::Handle<dl::SceneObject> desiredSpawner;

  // Switches the spawner on if it is off; otherwise does nothing.
  void EnableDesiredSpawner();

  void onCreate() override;

  static void describe(dl::TypeBuilder<EnableSpawner>& t);
};

}  // namespace game
