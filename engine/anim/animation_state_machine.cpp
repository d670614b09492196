/*
 * Runs each layer's state through the frame's time, taking transitions, calling clip events and
 * writing track values. graph() restarts the running state when the controller changes, and the
 * public calls go through it first. advance() binds the graph to the object if needed, moves the
 * layers one after another, then writes their poses. Parameter values are shared by all layers, so
 * a trigger used up by one layer is gone for those after it. Event methods can change or destroy
 * the machine in mid-advance, so callEvents() reports through Flow whether its callers may go on.
 */
#include "engine/anim/animation_state_machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/anim/animation_system.h"
#include "engine/core/scene.h"

namespace dl {

namespace {

// A graph whose transitions lead round in a circle at once must not hang the frame.
constexpr int kMaxTransitionsPerAdvance = 16;
// A looping clip far shorter than a (stalled) frame calls each event at most this many
// times in one advance; older passes are skipped.
constexpr double kMaxLoopsPerAdvance = 1000;

}  // namespace

enum class AnimationStateMachine::Flow { Go, StateChanged, Stop };

void AnimationStateMachine::describe(TypeBuilder<AnimationStateMachine>& t) {
  t.field("controller", &AnimationStateMachine::controller);
  t.field("speed", &AnimationStateMachine::speed);
}

// --- parameters ---

const AnimationGraph* AnimationStateMachine::graph() const {
  // Compares the graph itself, so assigning the same one again does not restart anything. A
  // different one resets parameters and layers, and clearing bound_ makes the next advance bind
  // again.
  if (running_ != controller.data) {
    running_ = controller.data;
    values_.clear();
    layers_.clear();
    bound_ = false;
    if (running_) {
      for (const auto& p : running_->parameters)
        values_.push_back(p.type == AnimParameterType::Bool && p.defaultValue ? 1 : 0);
      for (const auto& l : running_->layers) layers_.push_back(LayerRun{l.defaultState, 0, true, 0});
    }
  }
  return running_.get();
}

void AnimationStateMachine::warn(const std::string& line) const {
  // Keyed by the whole text, so the same mistake made through another caller is logged separately.
  if (!warned_.insert(line).second) return;
  if (Scene* s = scene())
    s->context().log.write(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Without a type, either kind of parameter is accepted, which is how getBool can read triggers
// too.
int AnimationStateMachine::parameter(std::string_view name, std::optional<AnimParameterType> type,
                                     const char* caller) const {
  const AnimationGraph* g = graph();
  const std::string where = attached() ? " on '" + object().path() + "'" : "";
  if (!g) {
    warn(std::string("AnimationStateMachine") + where + " has no controller (" + caller + ")");
    return -1;
  }
  const int index = g->parameterIndex(name);
  if (index < 0) {
    warn(g->file + ": no parameter '" + std::string(name) + "' (" + caller + where + ")");
    return -1;
  }
  const AnimParameterType actual = g->parameters[static_cast<std::size_t>(index)].type;
  if (type && actual != *type) {
    warn(g->file + ": '" + std::string(name) + "' is a " + (actual == AnimParameterType::Bool ? "bool" : "trigger") +
         ", not a " + (*type == AnimParameterType::Bool ? "bool" : "trigger") + " (" + caller + where + ")");
    return -1;
  }
  return index;
}

bool AnimationStateMachine::setBool(std::string_view name, bool value) {
  const int i = parameter(name, AnimParameterType::Bool, "setBool");
  if (i < 0) return false;
  values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
  return true;
}

bool AnimationStateMachine::getBool(std::string_view name) const {
  const int i = parameter(name, std::nullopt, "getBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

bool AnimationStateMachine::setTrigger(std::string_view name) {
  const int i = parameter(name, AnimParameterType::Trigger, "setTrigger");
  if (i < 0) return false;
  values_[static_cast<std::size_t>(i)] = 1;
  return true;
}

bool AnimationStateMachine::resetTrigger(std::string_view name) {
  const int i = parameter(name, AnimParameterType::Trigger, "resetTrigger");
  if (i < 0) return false;
  values_[static_cast<std::size_t>(i)] = 0;
  return true;
}

// --- current state ---

const AnimationStateMachine::LayerRun* AnimationStateMachine::layerRun(int layer) const {
  // graph() must come first: it may rebuild layers_, and the range check has to see the layers of
  // the current controller.
  if (!graph() || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

int AnimationStateMachine::currentClipCount(int layer) const {
  const LayerRun* run = layerRun(layer);
  if (!run) return 0;
  return static_cast<int>(
      running_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run->state)].clips.size());
}

std::string AnimationStateMachine::currentStateName(int layer) const {
  const LayerRun* run = layerRun(layer);
  if (!run) return {};
  return running_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run->state)].name;
}

double AnimationStateMachine::currentStateTime(int layer) const {
  const LayerRun* run = layerRun(layer);
  return run ? run->time : 0;
}

bool AnimationStateMachine::play(std::string_view state, int layer) {
  const AnimationGraph* g = graph();
  // Also fails when there is no controller, so g is not null below this block.
  if (!layerRun(layer)) {
    warn((g ? g->file : std::string("AnimationStateMachine")) + ": no layer " + std::to_string(layer) + " to play '" +
         std::string(state) + "' on");
    return false;
  }
  const int index = g->layers[static_cast<std::size_t>(layer)].stateIndex(state);
  if (index < 0) {
    warn(g->file + ": no state '" + std::string(state) + "' in layer '" +
         g->layers[static_cast<std::size_t>(layer)].name + "' (play)");
    return false;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  run.state = index;
  run.time = 0;
  run.atStart = true;
  // Counted even when the state jumps to itself, so an event loop in progress notices the restart.
  ++run.entries;
  return true;
}

// --- running ---

void AnimationStateMachine::onLiveChanged(bool live) {
  Scene* s = scene();
  if (!s) return;
  if (auto* system = s->system<AnimationSystem>()) {
    if (live)
      system->add(*this);
    else
      system->remove(*this);
  } else if (live) {
    warn("'" + object().path() +
         "': the scene has no animation system (installAnimation was not called); "
         "its AnimationStateMachine stands still");
  }
}

// An empty condition list holds.
bool AnimationStateMachine::conditionsHold(const AnimTransition& t) const {
  for (const auto& c : t.conditions)
    if ((values_[static_cast<std::size_t>(c.parameter)] != 0) != c.expected) return false;
  return true;
}

const AnimTransition* AnimationStateMachine::dueTransition(const AnimLayer& layer, const LayerRun& run) const {
  const AnimState& state = layer.states[static_cast<std::size_t>(run.state)];
  // Exit times compare with unwrapped state time: for a state of length 2, an exit time of 1.5 is
  // due from 3 seconds on. Without an exit time the conditions alone decide.
  auto due = [&](const AnimTransition& t) {
    return conditionsHold(t) && (!t.exitTime || run.time >= *t.exitTime * state.length);
  };
  // Skipping the current state keeps an any-state transition from restarting it for as long as its
  // conditions hold. A state's own transitions may lead back to itself.
  for (const auto& t : layer.fromAnyState)
    if (t.to != run.state && due(t)) return &t;
  for (const auto& t : state.transitions)
    if (due(t)) return &t;
  return nullptr;
}

namespace {

// The next exit time ahead of the state's time among transitions whose conditions hold.
template <class Holds>
std::optional<double> nextExit(const AnimLayer& layer, int stateIndex, double time, Holds holds) {
  const AnimState& state = layer.states[static_cast<std::size_t>(stateIndex)];
  std::optional<double> best;
  auto consider = [&](const AnimTransition& t) {
    if (!t.exitTime || !holds(t)) return;
    const double at = *t.exitTime * state.length;
    // Only times strictly ahead count; dueTransition has already handled exits at or before the
    // current time.
    if (at > time && (!best || at < *best)) best = at;
  };
  for (const auto& t : layer.fromAnyState)
    if (t.to != stateIndex) consider(t);
  for (const auto& t : state.transitions) consider(t);
  return best;
}

}  // namespace

void AnimationStateMachine::enter(LayerRun& run, const AnimTransition& t) {
  // Clears only the triggers this transition tested; others that are set stay set for later
  // transitions.
  for (const auto& c : t.conditions)
    if (running_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
  run.state = t.to;
  run.time = 0;
  run.atStart = true;
  ++run.entries;
}

void AnimationStateMachine::advance(float seconds) {
  const AnimationGraph* g = graph();
  if (!g) return;
  const double dt = static_cast<double>(seconds) * static_cast<double>(std::max(speed, 0.0f));
  // Written as a negation so that NaN returns as well. With no time to pass, nothing happens at
  // all: no transitions, no entry events, no pose.
  if (!(dt > 0)) return;
  if (!bound_) {
    bound_ = true;
    binding_.bind(*g, object(), [this](const std::string& line) { warn(line); });
  }
  // StateChanged ends only that layer's frame. The next layer still advances, and the pose pass
  // below then writes the new state at its start.
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (advanceLayer(i, dt) == Flow::Stop) return;  // may be destroyed: touch nothing
  // Layers in order, so a later layer's track wins over an earlier one's.
  for (std::size_t i = 0; i < layers_.size(); ++i) applyLayerPose(i);
}

// Spends the frame's time in stretches, each ending at an exit time or at the end of the frame. At
// 0.9 in a state of length 1 and speed 2, with an exit at 1 and 0.1 seconds left, the stretch to
// the exit costs 0.05 and the next state gets the other 0.05.
AnimationStateMachine::Flow AnimationStateMachine::advanceLayer(std::size_t li, double seconds) {
  const AnimLayer& layer = running_->layers[li];
  double remaining = seconds;
  int hops = 0;
  for (;;) {
    LayerRun& run = layers_[li];
    if (run.atStart) {
      // Cleared before the calls, because an event may call play(), which sets it again, or may
      // destroy the machine.
      run.atStart = false;
      if (Flow f = callEvents(li, 0, 0, true); f != Flow::Go) return f;
      // Goes round again so that parameters set by the entry events can fire a transition before
      // any time passes.
      continue;
    }
    if (const AnimTransition* t = dueTransition(layer, run)) {
      // The seventeenth transition is not taken: the layer stays in the state it reached, drops
      // the rest of its time and tries again on the next advance.
      if (++hops > kMaxTransitionsPerAdvance) return Flow::Go;
      // The state leaves where it stands: an exit at the end of a clip lands on its last keys.
      applyLayerPose(li);
      enter(run, *t);
      continue;
    }
    const AnimState& state = layer.states[static_cast<std::size_t>(run.state)];
    // Checked after the transitions, so a state with no speed can still be left, and an exit
    // reached exactly at the end of the frame still fires. It also keeps zero out of the division
    // below.
    if (remaining <= 0 || state.speed <= 0) return Flow::Go;
    // Run to the end of the frame, or to an exit time on the way, where the transition
    // fires and the rest of the frame's time goes on in the next state.
    double to = run.time + remaining * state.speed;
    const auto exitAt =
        nextExit(layer, run.state, run.time, [this](const AnimTransition& t) { return conditionsHold(t); });
    const bool reachesExit = exitAt && *exitAt <= to;
    if (reachesExit) {
      remaining -= (*exitAt - run.time) / state.speed;
      // Takes the very product that dueTransition compares with, not a rounded sum, so the
      // transition is due on the next pass.
      to = *exitAt;
    } else {
      remaining = 0;
    }
    const double from = run.time;
    run.time = to;
    if (Flow f = callEvents(li, from, to, false); f != Flow::Go) return f;
    // Transitions are not looked at again here, so a parameter set by an event in this last
    // stretch takes effect on the next advance.
    if (!reachesExit) return Flow::Go;
  }
}

// Calls the events of the layer's current clips whose times lie in (from, to] of the
// state's time (every pass of a looping clip), or at 0 when the state was just entered.
AnimationStateMachine::Flow AnimationStateMachine::callEvents(std::size_t li, double from, double to, bool atEntry) {
  // Holds the graph for the whole call, since an event may swap the controller while its clips and
  // arguments are still in use.
  const std::shared_ptr<const AnimationGraph> graph = running_;
  const LayerRun& run = layers_[li];
  const AnimState& state = graph->layers[li].states[static_cast<std::size_t>(run.state)];
  due_.clear();
  for (int ci : state.clips) {
    const AnimClip& clip = graph->clips[static_cast<std::size_t>(ci)];
    // Time 0 needs its own pass: the ranges of later calls leave out their start, which keeps an
    // event on a frame boundary from being called twice.
    for (std::size_t e = 0; e < clip.events.size() && atEntry; ++e)
      if (clip.events[e].time == 0) due_.push_back({0, ci, static_cast<int>(e)});
    if (atEntry || clip.events.empty()) continue;
    if (!clip.loop) {
      for (std::size_t e = 0; e < clip.events.size(); ++e)
        if (clip.events[e].time > from && clip.events[e].time <= to)
          due_.push_back({clip.events[e].time, ci, static_cast<int>(e)});
      continue;
    }
    const double length = clip.length;
    // For a clip of 0.01 seconds and a stretch from 0 to 25, start becomes 15 and earlier events
    // are dropped.
    const double start = std::max(from, to - kMaxLoopsPerAdvance * length);
    // With length 2, an event at 0.5 and a stretch from 1.8 to 4.6, passes 0 to 2 give 0.5, 2.5
    // and 4.5, and the last two are called.
    for (double pass = std::floor(start / length); pass <= std::floor(to / length); ++pass)
      for (std::size_t e = 0; e < clip.events.size(); ++e) {
        const double at = pass * length + clip.events[e].time;
        if (at > start && at <= to) due_.push_back({at, ci, static_cast<int>(e)});
      }
  }
  if (due_.empty()) return Flow::Go;
  // Merges the clips into one time order; events at the same time keep the order of the state's
  // clip list.
  std::stable_sort(due_.begin(), due_.end(), [](const DueEvent& a, const DueEvent& b) { return a.time < b.time; });

  // A called method may destroy or stop this machine, swap its controller or change its
  // state; each is checked before going on.
  std::vector<DueEvent> due;
  // Moved to a local because the member goes away if an event destroys the machine. It is swapped
  // back at the end to keep its storage for the next call.
  due.swap(due_);
  const Handle<AnimationStateMachine> self(this);
  const std::uint64_t entries = run.entries;
  for (const DueEvent& d : due) {
    const ClipEvent& ev = graph->clips[static_cast<std::size_t>(d.clip)].events[static_cast<std::size_t>(d.event)];
    // This reference survives a rebind() made by an event, since that only clears a flag and the
    // binding is rebuilt on a later advance.
    const auto& receivers = binding_.clip(d.clip).events[static_cast<std::size_t>(d.event)];
    for (std::size_t r = 0; r < receivers.size(); ++r) {
      Component* target = receivers[r].component.get();
      // The receiver may have been destroyed since binding, even by an earlier event in this list.
      if (!target) continue;
      receivers[r].method->invoke(*target, ev.argument);
      // Must be the first check after the call, because the ones below read members of this
      // machine.
      if (!self) return Flow::Stop;
      if (!live() || running_ != graph) return Flow::Stop;
      // Compares the entry count, not the state index, so re-entering the same state is noticed
      // too. The remaining events belonged to the old run and are dropped.
      if (layers_[li].entries != entries) return Flow::StateChanged;
    }
  }
  due.clear();
  due_.swap(due);
  return Flow::Go;
}

void AnimationStateMachine::applyLayerPose(std::size_t li) {
  const LayerRun& run = layers_[li];
  const AnimState& state = running_->layers[li].states[static_cast<std::size_t>(run.state)];
  for (int ci : state.clips) {
    const AnimClip& clip = running_->clips[static_cast<std::size_t>(ci)];
    // At 5 seconds of state time, a looping clip of length 2 is sampled at 1, while one that does
    // not loop stays at 2.
    const double t = clip.loop ? std::fmod(run.time, clip.length) : std::min(run.time, clip.length);
    for (const auto& track : binding_.clip(ci).tracks) GraphBinding::write(track, t);
  }
}

}  // namespace dl
