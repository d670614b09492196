/*
 * Passes input deliveries to the actions of the enabled maps and holds the binding mask and device
 * list that decide which readings count. A change to the mask, the devices or an override ends in
 * a fresh read, so actions follow it without waiting for a control to move. Handlers may destroy
 * the set during any such pass, so loops that run them test a life token after each call.
 */
#include "engine/input/action_set.h"

#include <algorithm>

namespace dl {

ActionSet::~ActionSet() = default;

int ActionSet::controlSchemeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < schemes_.size(); ++i)
    if (schemes_[i].name == name) return static_cast<int>(i);
  return -1;
}

ActionMap* ActionSet::findMap(std::string_view nameOrId, bool failIfMissing) const {
  for (const auto& m : maps_)
    if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
  if (failIfMissing) throw InputError(source_ + ": no action map \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

// "Player/Jump" looks only in the map "Player"; a bare "Jump" gives the first match in map order.
// Text with a slash is never tried as a bare action name.
Action* ActionSet::findAction(std::string_view nameOrId, bool failIfMissing) const {
  const auto slash = nameOrId.find('/');
  if (slash != std::string_view::npos) {
    if (ActionMap* m = findMap(nameOrId.substr(0, slash)))
      if (Action* a = m->findAction(nameOrId.substr(slash + 1))) return a;
  } else {
    for (const auto& m : maps_)
      if (Action* a = m->findAction(nameOrId)) return a;
  }
  if (failIfMissing) throw InputError(source_ + ": no action \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

std::vector<Action*> ActionSet::actions() const {
  std::vector<Action*> out;
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) out.push_back(a.get());
  return out;
}

bool ActionSet::contains(const Action& action) const {
  return std::any_of(maps_.begin(), maps_.end(), [&](const auto& m) { return m.get() == &action.map(); });
}

std::vector<const Binding*> ActionSet::bindings() const {
  std::vector<const Binding*> out;
  for (const auto& m : maps_)
    for (const auto& b : m->bindings()) out.push_back(&b);
  return out;
}

// The index counts within the action's own list, where composites and their parts each take a
// place. It is not an index into the map's bindings.
int ActionSet::findBinding(const BindingMask& mask, Action*& action) const {
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) {
      const auto& list = a->bindings();
      for (std::size_t i = 0; i < list.size(); ++i)
        if (mask.matches(*list[i])) {
          action = a.get();
          return static_cast<int>(i);
        }
    }
  action = nullptr;
  return -1;
}

// A part passes when either it or its composite matches the mask.
bool ActionSet::usable(const Binding& binding, const Binding* composite) const {
  if (!mask_) return true;
  return mask_->matches(binding) || (composite && mask_->matches(*composite));
}

// A blocked keyboard is refused even when listed. With no device list every other device counts;
// an empty list allows none.
bool ActionSet::allows(const InputDevices& devices, DeviceRef device) const {
  if (device.kind == DeviceKind::Keyboard && devices.keyboardBlocked()) return false;
  if (!devices_) return true;
  return std::find(devices_->begin(), devices_->end(), device) != devices_->end();
}

// Loops by index and checks the token after each call, before maps_ is read again. If a handler
// disables the map midway, its remaining actions are still visited but ignore the call, being in
// the Disabled phase.
template <class F>
void ActionSet::forEachLiveAction(F f) {
  const std::weak_ptr<char> alive = alive_;
  for (std::size_t m = 0; m < maps_.size(); ++m) {
    if (!maps_[m]->enabled()) continue;
    for (std::size_t a = 0; a < maps_[m]->actions_.size(); ++a) {
      f(*maps_[m]->actions_[a]);
      if (alive.expired()) return;
    }
  }
}

void ActionSet::setBindingMask(std::optional<BindingMask> mask) {
  mask_ = std::move(mask);
  rereadBindings();
}

void ActionSet::setDevices(std::optional<std::vector<DeviceRef>> devices) {
  devices_ = std::move(devices);
  rereadBindings();
}

// Edits bindings in place in every map, enabled or not. Actions hold pointers to these same
// objects, so they see the new control at once.
template <class F>
int ActionSet::forEachBinding(const BindingMask& mask, F f) {
  int count = 0;
  for (auto& m : maps_)
    for (Binding& b : m->bindings_)
      if (!b.isComposite && mask.matches(b)) {
        f(b);
        ++count;
      }
  return count;
}

// Runs handlers, so callers must touch no member afterwards. Passing no change means a button
// already held on a newly allowed control does not start, while a value action can.
void ActionSet::rereadBindings() {
  if (InputDevices* d = inputDevices()) readingsChanged(*d, lastTime_);
}

// The path is parsed before anything is edited, so an unreadable one leaves all bindings as they
// were. False also means that no binding matched.
bool ActionSet::applyBindingOverride(const BindingMask& mask, std::string_view path) {
  const auto control = parseControlPath(path);
  if (!control) return false;
  const int count = forEachBinding(mask, [&](Binding& b) {
    b.overridePath = std::string(path);
    b.control = control;
  });
  if (count == 0) return false;
  rereadBindings();
  return true;
}

void ActionSet::removeBindingOverride(const BindingMask& mask) {
  forEachBinding(mask, [](Binding& b) {
    b.overridePath.clear();
    b.control = parseControlPath(b.path);
  });
  rereadBindings();
}

void ActionSet::enable() {
  for (const auto& m : maps_) m->enable();
}

void ActionSet::disable() {
  const std::weak_ptr<char> alive = alive_;
  for (std::size_t i = 0; i < maps_.size(); ++i) {
    maps_[i]->disable();
    if (alive.expired()) return;
  }
}

void ActionSet::attach(InputDevices& devices) { listening_ = devices.listen(*this); }

void ActionSet::deliveryBegins(const InputDevices& devices, double time) {
  // Stored before the handlers run, so a map disabled by one of them cancels its actions with this
  // delivery's time.
  lastTime_ = time;
  forEachLiveAction([&](Action& a) {
    if (!a.initialCheckPending_) return;
    // Cleared before the update: if a handler switches the map off and on again, the check that
    // enabling requests is kept for the next delivery.
    a.initialCheckPending_ = false;
    a.update(devices, nullptr, time, true);
  });
}

void ActionSet::controlChanged(const InputDevices& devices, const ControlChange& change, double time) {
  lastTime_ = time;
  forEachLiveAction([&](Action& a) { a.update(devices, &change, time, false); });
}

void ActionSet::readingsChanged(const InputDevices& devices, double time) {
  lastTime_ = time;
  forEachLiveAction([&](Action& a) { a.update(devices, nullptr, time, false); });
}

}  // namespace dl
