/*
 * Switches the chosen spawner object off at creation and on again on request. The object's own
 * active flag is the only state, so repeated requests change nothing, and an unset handle is just
 * logged.
 */
#include "game/Scripts/Creature/EnableSpawner.h"

#include "engine/core/scene_object.h"

namespace game {

void EnableSpawner::describe(dl::TypeBuilder<EnableSpawner>& t) {
  t.field("desiredSpawner", &EnableSpawner::desiredSpawner);
  t.method("EnableDesiredSpawner", &EnableSpawner::EnableDesiredSpawner);
}

void EnableSpawner::onCreate() {
  if (desiredSpawner)
    desiredSpawner->setActive(false);
  else
    log(object().path() + ": EnableSpawner: desiredSpawner is not set");
}

void EnableSpawner::EnableDesiredSpawner() {
  if (desiredSpawner && !desiredSpawner->activeSelf()) desiredSpawner->setActive(true);
}

}  // namespace game
