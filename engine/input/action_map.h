// ActionMap: a named group of actions and their bindings, switched on and off together.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/action.h"
#include "engine/input/binding.h"

namespace dl {

class ActionSet;

class ActionMap {
 public:
  ActionMap(ActionSet& set, std::string name, std::string id);
  ActionMap(const ActionMap&) = delete;
  ActionMap& operator=(const ActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionSet& set() const { return *set_; }
  const std::vector<std::unique_ptr<Action>>& actions() const { return actions_; }
  const std::vector<Binding>& bindings() const { return bindings_; }

  // By name or id; a failing look-up throws InputError naming the map and the action.
  Action* findAction(std::string_view nameOrId, bool failIfMissing = false) const;

  // Enabling an enabled map, or disabling a disabled one, does nothing. Disabling
  // cancels every action that is active.
  void enable();
  void disable();
  bool enabled() const { return enabled_; }

 private:
  friend class ActionSet;
  friend class ActionSetParser;

  ActionSet* set_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<Action>> actions_;
  // Filled once while the set is built; actions point into it.
  std::vector<Binding> bindings_;
  bool enabled_ = false;
};

}  // namespace dl
