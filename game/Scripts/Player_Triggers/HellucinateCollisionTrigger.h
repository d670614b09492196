// HellucinateCollisionTrigger: a zone that casts the player's hallucination once. The
// first time the player walks in, it disarms and runs the spell on itself toward
// `teleportPosition` as it stands at that moment. Anything else that enters leaves it
// armed; it is never armed again (a scene reload builds a new one).
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/Scripts/Player_Triggers/Hellucinate.h"

namespace game {

class HellucinateCollisionTrigger : public dl::Behaviour {
 public:
  bool allow = true;
  dl::Handle<dl::SceneObject> teleportPosition;
  std::int32_t numberOfBlinks = 0;
  // Counted from 0.
  std::int32_t numberOfblinkToTeleport = 0;

  void onCreate() override;
  void onTriggerEnter(dl::Component& other) override;

  static void describe(dl::TypeBuilder<HellucinateCollisionTrigger>& t);

 private:
  dl::Handle<Hellucinate> _hellucinate;
};

}  // namespace game
