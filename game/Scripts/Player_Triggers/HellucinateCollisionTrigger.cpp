/*
 * Looks up the player's spell once, at creation, and on the player's entry runs it as a routine of
 * this zone. If the lookup found nothing, later entries do nothing, because it is not repeated.
 */
#include "game/Scripts/Player_Triggers/HellucinateCollisionTrigger.h"

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/ProximityReach.h"

namespace game {

void HellucinateCollisionTrigger::describe(dl::TypeBuilder<HellucinateCollisionTrigger>& t) {
  t.field("allow", &HellucinateCollisionTrigger::allow);
  t.field("teleportPosition", &HellucinateCollisionTrigger::teleportPosition);
  t.field("numberOfBlinks", &HellucinateCollisionTrigger::numberOfBlinks);
  t.field("numberOfblinkToTeleport", &HellucinateCollisionTrigger::numberOfblinkToTeleport);
}

void HellucinateCollisionTrigger::onCreate() {
  if (dl::SceneObject* player = findPlayer(*scene())) _hellucinate = player->find<Hellucinate>();
  if (!_hellucinate)
    log("HellucinateCollisionTrigger: " + object().path() + ": no player with a Hellucinate; the zone does nothing");
}

void HellucinateCollisionTrigger::onTriggerEnter(dl::Component& other) {
  if (!allow || !other.attached() || other.object().tag() != "Player") return;
  if (!_hellucinate) return;
  // Disarmed before the routine starts, so walking out and back in mid-spell cannot start a second
  // one on top of the first.
  allow = false;
  // Without a destination nobody moves: the senses fail and come back.
  if (teleportPosition)
    startRoutine(_hellucinate->StartHellucinate(numberOfBlinks, numberOfblinkToTeleport, teleportPosition->position()));
  else
    startRoutine(_hellucinate->StartHellucinate(numberOfBlinks, -1, {}));
}

}  // namespace game
