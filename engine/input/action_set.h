// ActionSet: every action map of one input definition, with its control schemes,
// built from a JSON text:
//
//   { "name": "PlayerInput",
//     "maps": [ { "name": "Player", "id": "...",
//                 "actions":  [ { "name", "type" ("Button"/"Value"), "id",
//                                 "expectedControlType", "processors", "interactions",
//                                 "initialStateCheck" } ],
//                 "bindings": [ { "name", "id", "path", "interactions", "processors",
//                                 "groups", "action", "isComposite", "isPartOfComposite" } ] } ],
//     "controlSchemes": [ { "name", "bindingGroup",
//                           "devices": [ { "devicePath", "isOptional", "isOR" } ] } ] }
//
// An attached set listens to the input devices; its enabled maps hear every change at
// the frame's input delivery and call their actions' handlers from there. All bindings
// of an enabled map are in use unless a binding mask narrows them; a device list
// restricts which devices drive the actions. Control schemes are descriptive: choosing
// one is done by setting the mask to its binding group.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/action_map.h"
#include "engine/input/input_devices.h"

namespace dl {

// A bad definition text, or a failing look-up of a map or an action.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ControlSchemeDevice {
  std::string devicePath;
  bool isOptional = false;
  bool isOR = false;
};

struct ControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<ControlSchemeDevice> devices;
};

class ActionSet final : public InputListener {
 public:
  // Throws InputError naming `source` and the place in the text.
  static std::unique_ptr<ActionSet> fromJson(std::string_view text, std::string_view source);
  ~ActionSet() override;
  ActionSet(const ActionSet&) = delete;
  ActionSet& operator=(const ActionSet&) = delete;

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  const std::vector<std::unique_ptr<ActionMap>>& maps() const { return maps_; }
  const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }
  // The index of the named scheme, or -1.
  int controlSchemeIndex(std::string_view name) const;

  // A map by name or id; a failing look-up throws InputError naming it.
  ActionMap* findMap(std::string_view nameOrId, bool failIfMissing = false) const;
  // "Action", "Map/Action" or an action's id, the first match in map order.
  Action* findAction(std::string_view nameOrId, bool failIfMissing = false) const;
  // All actions, map by map, in definition order.
  std::vector<Action*> actions() const;
  bool contains(const Action& action) const;
  // All bindings, map by map, in definition order.
  std::vector<const Binding*> bindings() const;
  // The first binding matching the mask: its index among its action's bindings, with
  // the action; -1 and null when none matches.
  int findBinding(const BindingMask& mask, Action*& action) const;

  // Changing either takes effect at once: actions re-read their bindings.
  const std::optional<BindingMask>& bindingMask() const { return mask_; }
  void setBindingMask(std::optional<BindingMask> mask);
  const std::optional<std::vector<DeviceRef>>& devices() const { return devices_; }
  void setDevices(std::optional<std::vector<DeviceRef>> devices);

  // The player's remapping: every binding matching the mask (composites themselves
  // excepted) reads the control at `path` instead of its own, at once. False, changing
  // nothing, when the path names no control or no binding matches. The definition's
  // path stays the default that removing the override returns to.
  bool applyBindingOverride(const BindingMask& mask, std::string_view path);
  // Every binding matching the mask (an empty mask: all) back on its definition's path.
  void removeBindingOverride(const BindingMask& mask);

  // All maps.
  void enable();
  void disable();

  // From now on the set hears these devices; a set never attached sees no input.
  void attach(InputDevices& devices);
  InputDevices* inputDevices() const { return listening_.devices(); }

  // Whether a binding takes part (the mask; a composite part also through its composite).
  bool usable(const Binding& binding, const Binding* composite) const;
  // Whether a device may drive the actions (the device list; the keyboard under text focus).
  bool allows(const InputDevices& devices, DeviceRef device) const;

 private:
  friend class ActionSetParser;
  friend class ActionMap;
  ActionSet() = default;

  void deliveryBegins(const InputDevices& devices, double time) override;
  void controlChanged(const InputDevices& devices, const ControlChange& change, double time) override;
  void readingsChanged(const InputDevices& devices, double time) override;
  // Runs f on each action of the enabled maps; stops if a handler destroyed the set.
  template <class F>
  void forEachLiveAction(F f);
  template <class F>
  int forEachBinding(const BindingMask& mask, F f);
  void rereadBindings();

  std::string name_;
  std::string source_;
  std::vector<std::unique_ptr<ActionMap>> maps_;
  std::vector<ControlScheme> schemes_;
  std::optional<BindingMask> mask_;
  std::optional<std::vector<DeviceRef>> devices_;
  InputDevices::Listening listening_;
  double lastTime_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace dl
