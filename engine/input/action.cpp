/*
 * Turns control readings into the started, performed and canceled events of one action. update()
 * filters a change through touches(), has evaluate() pick the strongest usable binding, and
 * compares the result with the current phase to decide what to fire. Handlers run inside fire()
 * and may disable or destroy the action, so its result must be checked before any member is
 * touched again.
 */
#include "engine/input/action.h"

#include "engine/input/action_map.h"
#include "engine/input/action_set.h"
#include "engine/input/input_devices.h"

namespace dl {
namespace {

// The size without the sign: an axis at -0.7 counts as 0.7, so both directions can win in
// strongest() and reach the press point.
float magnitudeOf(Vec2 v) { return v.y == 0 ? (v.x < 0 ? -v.x : v.x) : v.length(); }

}  // namespace

Action::Action(ActionMap& map, std::string name, std::string id, ActionType type)
    : map_(&map), name_(std::move(name)), id_(std::move(id)), type_(type) {}

void Action::enable() {
  if (phase_ != ActionPhase::Disabled) return;
  phase_ = ActionPhase::Waiting;
  initialCheckPending_ = true;
}

void Action::disable(double time) {
  if (phase_ == ActionPhase::Disabled) return;
  const std::weak_ptr<char> alive = alive_;
  const bool wasActive = active();
  // Cleared before firing, so canceled handlers see a zero value; driver_ is kept and still names
  // the binding that was held.
  reading_ = {};
  initialCheckPending_ = false;
  if (wasActive) fire(ActionPhase::Canceled, time);
  if (!alive.expired()) phase_ = ActionPhase::Disabled;
}

Action::Actuation Action::strongest(const InputDevices& devices, ControlId control) const {
  const ActionSet& set = map_->set();
  Actuation best;
  auto consider = [&](DeviceRef device) {
    if (!set.allows(devices, device)) return;
    const Vec2 v = devices.read(device, control);
    const float m = magnitudeOf(v);
    // Strictly greater, so the first gamepad wins a tie, and a control at rest on every device
    // leaves the default result with magnitude 0.
    if (m > best.magnitude) best = {v, m, nullptr, device};
  };
  if (control.device == DeviceKind::Keyboard)
    consider({DeviceKind::Keyboard, 0});
  else
    for (int id : devices.gamepads()) consider({DeviceKind::Gamepad, id});
  return best;
}

Action::Actuation Action::evaluate(const InputDevices& devices) const {
  const ActionSet& set = map_->set();
  Actuation best;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = *bindings_[i];
    if (b.isPartOfComposite) continue;  // read through its composite
    if (b.isComposite) {
      // Each axis is -1, 0 or +1 from its two parts (opposites cancel), and the vector
      // is scaled to length 1, so a diagonal gives about 0.707 on each axis.
      Vec2 v;
      Actuation driver;
      // The parts of a composite are the entries that directly follow it; the first entry that is
      // not a part ends it. Binding order therefore carries meaning.
      for (std::size_t j = i + 1; j < bindings_.size() && bindings_[j]->isPartOfComposite; ++j) {
        const Binding& part = *bindings_[j];
        if (!part.control || !set.usable(part, &b)) continue;
        const Actuation a = strongest(devices, *part.control);
        if (a.magnitude < kPressPoint) continue;
        // The first pressed part in list order is reported as the driver for the whole composite.
        if (!driver.binding) driver = {{}, 0, &part, a.device};
        switch (part.part) {
          case CompositePart::Up:
            v.y += 1;
            break;
          case CompositePart::Down:
            v.y -= 1;
            break;
          case CompositePart::Left:
            v.x -= 1;
            break;
          case CompositePart::Right:
            v.x += 1;
            break;
          case CompositePart::None:
            break;
        }
      }
      const float length = v.length();
      // Opposite keys give length 0, which never exceeds best.magnitude, so the division is not
      // reached with zero.
      if (length > best.magnitude) best = {v * (1 / length), 1, driver.binding, driver.device};
      continue;
    }
    if (!b.control || !set.usable(b, nullptr)) continue;
    Actuation a = strongest(devices, *b.control);
    if (a.magnitude > best.magnitude) {
      a.binding = &b;
      best = a;
    }
  }
  return best;
}

// Says whether a change can concern this action at all. It walks the list remembering the last
// composite, because a part may be usable through its composite's match with the mask, as in
// evaluate().
bool Action::touches(const InputDevices& devices, const ControlChange& change) const {
  if (!map_->set().allows(devices, change.device)) return false;
  const Binding* composite = nullptr;
  for (const Binding* b : bindings_) {
    if (b->isComposite)
      composite = b;
    else if (!b->isPartOfComposite)
      composite = nullptr;
    if (b->control == change.control && map_->set().usable(*b, b->isPartOfComposite ? composite : nullptr)) return true;
  }
  return false;
}

bool Action::fire(ActionPhase phase, double time) {
  // The token is copied first because a handler may destroy this action. After the raise it is
  // tested before phase_, which would otherwise be read from freed memory.
  const std::weak_ptr<char> alive = alive_;
  phase_ = phase;
  ActionContext c;
  c.action = this;
  c.phase = phase;
  c.time = time;
  c.startTime = startTime_;
  c.binding = driver_.binding;
  c.device = driver_.device;
  c.reading = reading_;
  ActionEvent& event = phase == ActionPhase::Started ? started : phase == ActionPhase::Performed ? performed : canceled;
  event.raise(c);
  return !alive.expired() && phase_ != ActionPhase::Disabled;
}

// With a change, only an action bound to that control looks further. Without one, every binding is
// read afresh, which can end a press or move a value, but starts a button only in the initial
// check.
void Action::update(const InputDevices& devices, const ControlChange* change, double time, bool initialCheck) {
  if (phase_ == ActionPhase::Disabled) return;
  if (change && !touches(devices, *change)) return;
  if (initialCheck && !initialStateCheck) return;
  const Actuation a = evaluate(devices);
  const bool wasActive = active();

  if (type_ == ActionType::Button) {
    // A press needs the control to go down now (or the initial-state check); a button
    // already held when the map came on, or when text focus let the keyboard go, is not
    // a new press.
    const bool pressEdge =
        change ? magnitudeOf(change->previous) < kPressPoint && magnitudeOf(change->value) >= kPressPoint
               : initialCheck;
    // The edge comes from the changed control and the level from the strongest binding. A trigger
    // going from 0.3 to 0.6 starts a press; from 0.6 to 0.9 it does not.
    if (!wasActive && pressEdge && a.magnitude >= kPressPoint) {
      reading_ = a.value;
      driver_ = a;
      startTime_ = time;
      // A started handler that disables the action has already caused canceled to fire, so
      // performed must not follow.
      if (fire(ActionPhase::Started, time)) fire(ActionPhase::Performed, time);
    } else if (wasActive && a.magnitude < kPressPoint) {
      reading_ = a.value;
      if (fire(ActionPhase::Canceled, time)) phase_ = ActionPhase::Waiting;
    } else {
      // A button that is not active reads as zero, even when half pressed or held without having
      // started a press.
      reading_ = wasActive ? a.value : Vec2{};
    }
    return;
  }

  const Vec2 old = reading_;
  reading_ = a.value;
  // Kept when the value falls to zero, so canceled still reports the binding and device that drove
  // the movement.
  if (a.magnitude > 0) driver_ = a;
  if (!wasActive) {
    if (a.magnitude > 0) {
      startTime_ = time;
      if (fire(ActionPhase::Started, time)) fire(ActionPhase::Performed, time);
    }
  } else if (a.magnitude == 0) {
    if (fire(ActionPhase::Canceled, time)) phase_ = ActionPhase::Waiting;
  } else if (!(a.value == old)) {
    fire(ActionPhase::Performed, time);
  }
}

}  // namespace dl
