// An animation graph: the contents of one controller file (content/animations/*.json).
// Parameters the game sets, layers of states joined by transitions, and the clips the
// states play. Loaded once, shared read-only by every state machine that uses it;
// docs/animation.md describes the file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/type_registry.h"

namespace dl {

enum class AnimParameterType { Bool, Trigger };

struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Bool;
  bool defaultValue = false;  // triggers always start unset
};

// What a property track writes: a reflected field of a component, or a part of the
// object's placement (which is not a component).
enum class TrackTarget { ComponentField, LocalPosition, LocalEuler, LocalScale };

// Keys of one value over the clip's time. Tracks of floats, vectors and colours
// interpolate linearly unless stepped; every other kind holds each key until the next.
struct PropertyTrack {
  std::string objectPath;  // child of the state machine's object; empty: the object itself
  TrackTarget target = TrackTarget::ComponentField;
  const TypeInfo* type = nullptr;          // ComponentField only
  const FieldInfo* field = nullptr;        // ComponentField only
  FieldKind wholeKind = FieldKind::Float;  // the kind of the whole field
  int part = -1;  // -1: the whole value; 0..3: x/y/z/w or r/g/b/a of a vector or colour (a float track)
  bool stepped = false;
  std::vector<double> times;       // ascending
  std::vector<FieldValue> values;  // one per time
  double frameDuration = 0;        // frame sequences: how long the last frame shows
  std::string label;               // "SpriteDrawer.sprite on Body", for messages

  FieldKind valueKind() const { return part >= 0 ? FieldKind::Float : wholeKind; }
  // The value at clip time t (before the first key: the first; after the last: the last).
  FieldValue sample(double t) const;
};

// A bindable method called when the clip's time passes `time`.
struct ClipEvent {
  double time = 0;
  std::string typeName;  // empty: any component of the object that has the method
  std::string method;
  bool hasArgument = false;
  FieldValue argument;
};

struct AnimClip {
  std::string name;
  double length = 0;  // seconds
  bool loop = false;
  std::vector<PropertyTrack> tracks;
  std::vector<ClipEvent> events;  // by time
};

struct AnimCondition {
  int parameter = 0;
  bool expected = true;  // a trigger condition always expects "set"
};

struct AnimTransition {
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  // In lengths of the source state: 1 is the end of its first pass.
  std::optional<double> exitTime;
};

struct AnimState {
  std::string name;
  std::vector<int> clips;  // played together on the state's time
  double speed = 1;
  double length = 0;  // the longest of its clips
  std::vector<AnimTransition> transitions;
};

struct AnimLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimState> states;
  // Checked before the current state's own; never re-enter the state they lead to.
  std::vector<AnimTransition> fromAnyState;

  int stateIndex(std::string_view stateName) const;
};

struct AnimationGraph {
  static constexpr const char* kAssetKind = "animation";

  std::string file;  // as named in messages
  std::vector<AnimParameter> parameters;
  std::vector<AnimClip> clips;
  std::vector<AnimLayer> layers;

  int parameterIndex(std::string_view name) const;
};

}  // namespace dl
