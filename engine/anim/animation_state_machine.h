// The component that plays an animation graph (a controller file) on its object: the
// game sets bool and trigger parameters, each layer's state machine follows its
// transitions, and the current states' clips write their tracks and call their events.
// It advances once a frame in the advance phase, on scaled time (time scale 0 freezes it).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_graph.h"
#include "engine/anim/graph_binding.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace dl {

class AnimationStateMachine : public Component {
 public:
  // Set by level data.
  AssetRef<AnimationGraph> controller;
  float speed = 1;  // multiplies every state's speed; 0 or less stands still

  AnimationStateMachine() = default;
  // A copy plays the same controller from its start, with default parameters.
  AnimationStateMachine(const AnimationStateMachine& other)
      : Component(other), controller(other.controller), speed(other.speed) {}

  static void describe(TypeBuilder<AnimationStateMachine>& t);

  // --- parameters ---
  // A change is seen when the machine next advances (this frame's advance phase), so the
  // current state read right after setting a parameter is still the one before. An
  // unknown name, or a name of the other type, is logged once and changes nothing.
  bool setBool(std::string_view name, bool value);
  // A bool's value, or whether a trigger is set.
  bool getBool(std::string_view name) const;
  // Stays set until a transition that needs it fires (and consumes it) or it is reset.
  bool setTrigger(std::string_view name);
  bool resetTrigger(std::string_view name);

  // --- current state of a layer (layer 0 is the first in the file) ---
  // How many clips the current state plays: 1 for a state with one clip, 0 for an empty one.
  int currentClipCount(int layer = 0) const;
  std::string currentStateName(int layer = 0) const;
  // Seconds of clip time since the state began (speeds applied, loops not wrapped).
  double currentStateTime(int layer = 0) const;
  // Jumps to a state, at its start; its events at time 0 are called when it next advances.
  bool play(std::string_view state, int layer = 0);

  // Resolves the tracks and events again (after the object's children or components changed).
  void rebind() { bound_ = false; }

 protected:
  void onLiveChanged(bool live) override;

 private:
  friend class AnimationSystem;

  struct LayerRun {
    int state = 0;
    double time = 0;
    bool atStart = true;        // the state's events at time 0 are still to be called
    std::uint64_t entries = 0;  // counts state changes, so an event that changes the state is noticed
  };
  struct DueEvent {
    double time;
    int clip;
    int event;
  };

  // How an advance goes on after calling events: on; with the next layer (an event
  // changed this layer's state); or not at all (the machine was destroyed, stopped or
  // given another controller).
  enum class Flow;

  // Called by the scene's animation system with the frame's scaled seconds.
  void advance(float seconds);
  Flow advanceLayer(std::size_t layer, double seconds);
  Flow callEvents(std::size_t layer, double from, double to, bool atEntry);
  // Writes the tracks of the layer's current clips at the state's time.
  void applyLayerPose(std::size_t layer);
  const AnimTransition* dueTransition(const AnimLayer& layer, const LayerRun& run) const;
  bool conditionsHold(const AnimTransition& t) const;
  void enter(LayerRun& run, const AnimTransition& t);

  // The graph the running state belongs to; (re)starts it when the controller changed.
  const AnimationGraph* graph() const;
  // The parameter's index, or -1 (logged) when unknown or of another type than `type`.
  int parameter(std::string_view name, std::optional<AnimParameterType> type, const char* caller) const;
  const LayerRun* layerRun(int layer) const;
  void warn(const std::string& line) const;

  // Running state, rebuilt lazily from the controller (so the const readers can start it).
  mutable std::shared_ptr<const AnimationGraph> running_;
  mutable std::vector<char> values_;  // per parameter: a bool's value or a trigger's "set"
  mutable std::vector<LayerRun> layers_;
  mutable bool bound_ = false;
  mutable std::set<std::string, std::less<>> warned_;
  GraphBinding binding_;
  std::vector<DueEvent> due_;
};

}  // namespace dl
