/*
 * Looks up a map's actions and switches them on and off together. Enabling calls no handler, while
 * disabling may fire canceled and so can destroy the map itself.
 */
#include "engine/input/action_map.h"

#include "engine/input/action_set.h"

namespace dl {

ActionMap::ActionMap(ActionSet& set, std::string name, std::string id)
    : set_(&set), name_(std::move(name)), id_(std::move(id)) {}

Action* ActionMap::findAction(std::string_view nameOrId, bool failIfMissing) const {
  for (const auto& a : actions_)
    if (a->name() == nameOrId || (!a->id().empty() && a->id() == nameOrId)) return a.get();
  if (failIfMissing)
    throw InputError(set_->source() + ": action map \"" + name_ + "\" has no action \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

void ActionMap::enable() {
  if (enabled_) return;
  enabled_ = true;
  for (const auto& a : actions_) a->enable();
}

void ActionMap::disable() {
  if (!enabled_) return;
  // Cleared first, so a canceled handler that calls disable() again returns at once.
  enabled_ = false;
  // A canceled handler may destroy the whole set; stop touching it then.
  const std::weak_ptr<char> alive = actions_.empty() ? std::weak_ptr<char>() : actions_.front()->alive_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // No delivery supplies a time here, so the last one the set saw is used.
    actions_[i]->disable(set_->lastTime_);
    if (alive.expired()) return;
  }
}

}  // namespace dl
