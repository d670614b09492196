/*
 * Answers the player's entry with one pass over the targets, skipping empty handles, and then
 * switches its own object off.
 */
#include "game/Scripts/Player_Triggers/WakeOnEntry.h"

#include "engine/core/scene_object.h"

namespace game {

void WakeOnEntry::describe(dl::TypeBuilder<WakeOnEntry>& t) { t.field("targets", &WakeOnEntry::targets); }

void WakeOnEntry::onTriggerEnter(dl::Component& other) {
  if (other.object().tag() != "Player") return;
  for (const auto& target : targets)
    if (target) target->setActive(true);
  object().setActive(false);
}

}  // namespace game
