// Creature_Spawner: an invisible trigger area. Each entry of the player starts a spawn
// sequence: after a random delay a creature appears at one end of its crossing and growls,
// the gameplay cover darkens the view as a warning, and half a second later the creature
// crosses (Creature_Chase_AI). When its chase ends the darkening lifts, and a spawner with
// doDestroyOnEnd switches itself off. Every creature is announced through OnSpawnCreature
// so that the catch handling can follow it.
//
// The crossing points are placed for the reference screen; on a wider one they would lie
// inside the view and the creature would appear out of nothing. The ends are pushed out
// beyond the sides of the view the player sees, with the time stretched so the pace is
// the same; on the reference shape and narrower ones nothing changes.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object_copy.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"

namespace game {

class Creature_Spawner : public dl::Behaviour {
 public:
  struct OnSpawnEnemyArgs {
    dl::SceneObject* creature = nullptr;
  };

  static constexpr float kWarningOpacity = 0.75f;
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kWarningLead = 0.5f;
  static constexpr float kUnFadeWait = 2.0f;
  // How far beyond a side of the view a crossing end must lie: half the creature's width
  // (its sprites are 2.5 units wide) and room for the camera's shake.
  static constexpr float kOutOfViewMargin = 1.75f;

  // Carries a Creature_Chase_AI.
  dl::AssetRef<dl::ObjectTemplate> creaturePrefab;
  // Divides the creature's crossing time: 2 crosses twice as fast.
  float speedMp = 1;
  // The two ends of the crossing; entries past the second are not used.
  std::vector<dl::Handle<dl::SceneObject>> cameraCornerPoints;
  bool doDestroyOnEnd = false;
  dl::Event<OnSpawnEnemyArgs> OnSpawnCreature;
  float minDelay = 0;
  float maxDelay = 0;

  void StartSearch(float initialDelay);
  void CurrentChaseEnd(dl::Component* sender, const Creature_Chase_AI::SearchEndResultArgs& e);
  // Lifts the darkening after 2 s; for level data.
  void UnFade();

  void onCreate() override;
  void onTriggerEnter(dl::Component& other) override;

  Creature_Chase_AI* creatureAi() const { return _creatureAi.get(); }

  static void describe(dl::TypeBuilder<Creature_Spawner>& t);

 private:
  dl::Routine SpawnSequence(float initialDelay);
  dl::Routine ShowWarning();
  dl::Routine UnFadeSequence();
  void spawnCreature();
  void keepCrossingOutOfView(Creature_Chase_AI& ai);
  void fadeCover(float opacity);

  dl::Handle<Creature_Chase_AI> _creatureAi;
  dl::Handle<dl::UiGroup> _generalFade;
};

}  // namespace game
