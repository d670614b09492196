// PlayerCaught: turns a creature's catch into the end of the attempt. At creation it
// listens to every spawner under the object tagged "SpawnersHolder" (switched off or not),
// and through their announcements to every creature they spawn. On a catch the player
// loses control and freezes, this object tilts and moves, the cover and the catching
// creature's death text fade in, and the level reloads 10.5 s after the catch.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"
#include "game/Scripts/Creature/Creature_Spawner.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace game {

class PlayerCaught : public dl::Behaviour {
 public:
  dl::Handle<Player_Movement> pm;
  dl::Handle<dl::PhysicsBody> playerRb;
  // Filled at creation with the children of "SpawnersHolder".
  std::vector<dl::Handle<dl::SceneObject>> spawners;
  dl::Handle<dl::UiGroup> cg;
  dl::Handle<dl::UiText> deathTxt;

  void OnEnemySpawn(dl::Component* sender, const Creature_Spawner::OnSpawnEnemyArgs& e);
  void CreatureSearchResult(dl::Component* sender, const Creature_Chase_AI::SearchEndResultArgs& e);

  void onCreate() override;

  static void describe(dl::TypeBuilder<PlayerCaught>& t);

 private:
  dl::Routine PlayDeathAnimation();
};

}  // namespace game
