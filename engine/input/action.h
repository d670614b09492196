// Action: a named input of the game ("Interact", "Movement") with its bindings and
// three phases of handlers.
//
// A button action starts and performs when a press begins (both come with the same
// press: one performed per press) and cancels when it is released. While one binding
// holds it, pressing another binding of the same action is not a new press; it ends
// when no binding holds it any more. A button's press point is an actuation of 0.5.
// A value action starts and performs when its value leaves zero, performs again each
// time the value changes, and cancels when it returns to zero. When several bindings
// act at once, the strongest one (largest actuation or vector length) gives the value.
//
// The initial-state check: when the map is enabled, an action that has it reports a
// control already held at the next delivery; one without it waits for a change (a
// button held at that moment is not reported until it is pressed again).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/action_context.h"
#include "engine/input/action_event.h"
#include "engine/input/binding.h"

namespace dl {

class ActionMap;
class InputDevices;
struct ControlChange;

enum class ActionType { Button, Value };

class Action {
 public:
  static constexpr float kPressPoint = 0.5f;

  Action(ActionMap& map, std::string name, std::string id, ActionType type);
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionType type() const { return type_; }
  ActionMap& map() const { return *map_; }
  const std::vector<const Binding*>& bindings() const { return bindings_; }

  // As the definition gives them; the game's definition uses no interactions or processors.
  std::string expectedControlType;
  std::string processors;
  std::string interactions;
  bool initialStateCheck = false;

  ActionEvent started;
  ActionEvent performed;
  ActionEvent canceled;

  ActionPhase phase() const { return phase_; }
  bool enabled() const { return phase_ != ActionPhase::Disabled; }
  // A button held down (past its press point), or a value away from zero.
  bool active() const { return phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed; }
  // The current value, as ActionContext::value gives it.
  template <class T>
  T value() const {
    ActionContext c;
    c.reading = reading_;
    return c.value<T>();
  }

 private:
  friend class ActionMap;
  friend class ActionSet;
  friend class ActionSetParser;
  struct Actuation {
    Vec2 value;
    float magnitude = 0;
    const Binding* binding = nullptr;
    DeviceRef device;
  };

  void addBinding(const Binding& binding) { bindings_.push_back(&binding); }
  void enable();
  // Fires canceled if it was active.
  void disable(double time);
  // A change of one control, a fresh look at every reading (change null), or the
  // initial-state check after enabling.
  void update(const InputDevices& devices, const ControlChange* change, double time, bool initialCheck);
  bool touches(const InputDevices& devices, const ControlChange& change) const;
  Actuation evaluate(const InputDevices& devices) const;
  Actuation strongest(const InputDevices& devices, ControlId control) const;
  // False if a handler destroyed the action or disabled it.
  bool fire(ActionPhase phase, double time);

  ActionMap* map_;
  std::string name_;
  std::string id_;
  ActionType type_;
  std::vector<const Binding*> bindings_;

  ActionPhase phase_ = ActionPhase::Disabled;
  bool initialCheckPending_ = false;
  Vec2 reading_;
  Actuation driver_;
  double startTime_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace dl
