/*
 * Reads an animation controller from JSON text into an AnimationGraph, checking it strictly so
 * that a mistake in the file becomes one message naming the place. Text passes through the strict
 * parser, then GraphReader walks parameters, clips and layers in that order, turning names into
 * indices and registry pointers as it goes. Helpers report a problem by throwing GraphError, which
 * parseAnimationGraph turns into a result with no graph. Component types must be registered before
 * a file that names them is parsed, since fields and methods are looked up during the read.
 */
#include "engine/anim/graph_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/anim/json_field_reader.h"
#include "engine/core/text_file.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_reader.h"

namespace dl {

namespace {

using nlohmann::json;

// Carries a finished message up to parseAnimationGraph, which catches this type alone. Errors of
// other kinds have to be turned into it on the way, as parseStrict and readValue do.
struct GraphError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr int kMaxDepth = 64;
// 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB; the limit is handed to readTextFile.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr double kMaxFramesPerSecond = 1000;

// Marked noreturn because callers go on to use a pointer or index straight after the check that
// calls this, with no return of their own.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw GraphError(where + ": " + what); }

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// The shared strict reader: comments allowed; a key given twice in one object and absurd
// nesting are errors, as nlohmann alone would let them through silently.
json parseStrict(std::string_view text) {
  JsonReadResult read = parseJsonStrict(text, kMaxDepth);
  if (!read.ok()) throw GraphError(read.error);
  return std::move(read.value);
}

// Also serves as the check that the value is an object at all, so callers run it before any
// optional() or required() lookup. Rejecting unknown keys turns a misspelt "lenght" into an error
// instead of a silently ignored setting.
void onlyKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!obj.is_object()) fail(where, "expected an object");
  for (const auto& item : obj.items()) {
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; });
    if (!known) fail(where, "unknown key " + inQuotes(item.key()));
  }
}

// Null means the key is absent. A key written with a JSON null still counts as present, so
// "default": null goes on to the type check and fails there. The pointer refers into obj and lasts
// only as long as it does.
const json* optional(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const json& required(const json& obj, const char* key, const std::string& where) {
  const json* j = optional(obj, key);
  if (!j) fail(where, std::string("missing ") + inQuotes(key));
  return *j;
}

std::string readString(const json& j, const std::string& where, const char* what) {
  // The type test must come first: get_ref throws nlohmann's own exception on a value that is not
  // a string, and parseAnimationGraph does not catch that.
  if (!j.is_string() || j.get_ref<const std::string&>().empty())
    fail(where, std::string(what) + " must be a non-empty string");
  return j.get<std::string>();
}

double readNumber(const json& j, const std::string& where, const char* what, double min, double max) {
  if (!j.is_number()) fail(where, std::string(what) + " must be a number");
  const double v = j.get<double>();
  // Both ends are allowed, and the test is written as a negation so that a NaN, which fails each
  // comparison, is rejected too. Callers that need more than 0 have to check for 0 themselves, as
  // readFrames does for 'fps'.
  if (!(v >= min && v <= max)) {
    char range[64];
    std::snprintf(range, sizeof range, " must be between %g and %g", min, max);
    fail(where, what + std::string(range));
  }
  return v;
}

bool readBool(const json& j, const std::string& where, const char* what) {
  if (!j.is_boolean()) fail(where, std::string(what) + " must be true or false");
  return j.get<bool>();
}

// Returns its argument so a call can wrap a lookup or feed a loop directly; an empty list passes,
// and callers that need an entry test for that.
const json& readArray(const json& j, const std::string& where, const char* what) {
  if (!j.is_array()) fail(where, std::string(what) + " must be a list");
  return j;
}

constexpr double kMaxTime = 1.0e6;  // seconds; far beyond any clip, well inside double precision

// Holds only the asset library, which readValue passes on to the field reader. The graph under
// construction travels as an argument, and a reader is used for a single read.
class GraphReader {
 public:
  explicit GraphReader(AssetLibrary& assets) : assets_(assets) {}

  AnimationGraph read(const json& root) {
    AnimationGraph graph;
    if (!root.is_object()) fail("the top level", "expected an object");
    onlyKeys(root, {"parameters", "clips", "layers"}, "the top level");
    // Parameters and clips are read before layers whatever their order in the file, because states
    // look up clips and transitions look up parameters by name in the graph so far. Both may be
    // left out; layers may not.
    if (const json* p = optional(root, "parameters")) readParameters(*p, graph);
    if (const json* c = optional(root, "clips")) readClips(*c, graph);
    const json& layers = readArray(required(root, "layers", "the top level"), "the top level", "'layers'");
    if (layers.empty()) fail("the top level", "a controller needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i) graph.layers.push_back(readLayer(layers[i], i, graph));
    return graph;
  }

 private:
  void readParameters(const json& list, AnimationGraph& graph) {
    readArray(list, "'parameters'", "'parameters'");
    // Positions in messages count from 1, so the entry at index 0 is "parameter 1".
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "parameter " + std::to_string(i + 1);
      const json& p = list[i];
      onlyKeys(p, {"name", "type", "default"}, where);
      AnimParameter param;
      param.name = readString(required(p, "name", where), where, "'name'");
      // readString has already refused an empty name, so front() is valid. The ban keeps
      // conditions unambiguous: "!open" can only mean that "open" is false.
      if (param.name.front() == '!') fail(where, "a name cannot start with '!' (it means 'not' in conditions)");
      if (graph.parameterIndex(param.name) >= 0) fail(where, "a second parameter named " + inQuotes(param.name));
      const std::string type = readString(required(p, "type", where), where, "'type'");
      if (type == "bool") {
        param.type = AnimParameterType::Bool;
        if (const json* d = optional(p, "default")) param.defaultValue = readBool(*d, where, "'default'");
      } else if (type == "trigger") {
        param.type = AnimParameterType::Trigger;
        if (optional(p, "default")) fail(where, "a trigger has no default; it starts unset");
      } else {
        fail(where, "'type' must be \"bool\" or \"trigger\", not " + inQuotes(type));
      }
      graph.parameters.push_back(std::move(param));
    }
  }

  void readClips(const json& list, AnimationGraph& graph) {
    readArray(list, "'clips'", "'clips'");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      // The clip goes by its number until its name has been read; later messages use the name.
      std::string where = "clip " + std::to_string(i + 1);
      onlyKeys(c, {"name", "loop", "length", "frames", "tracks", "events"}, where);
      AnimClip clip;
      clip.name = readString(required(c, "name", where), where, "'name'");
      where = "clip " + inQuotes(clip.name);
      for (const auto& other : graph.clips)
        if (other.name == clip.name) fail(where, "a second clip with this name");
      if (const json* l = optional(c, "loop")) clip.loop = readBool(*l, where, "'loop'");
      // Frame sequences become ordinary tracks and come before the entries of 'tracks' in the
      // clip's list, whichever key the file gives first.
      if (const json* f = optional(c, "frames")) {
        readArray(*f, where, "'frames'");
        for (std::size_t k = 0; k < f->size(); ++k)
          clip.tracks.push_back(readFrames((*f)[k], where + ", frames " + std::to_string(k + 1)));
      }
      if (const json* t = optional(c, "tracks")) {
        readArray(*t, where, "'tracks'");
        for (std::size_t k = 0; k < t->size(); ++k)
          clip.tracks.push_back(readTrack((*t)[k], where + ", track " + std::to_string(k + 1)));
      }
      if (const json* e = optional(c, "events")) {
        readArray(*e, where, "'events'");
        for (std::size_t k = 0; k < e->size(); ++k)
          clip.events.push_back(readEvent((*e)[k], where + ", event " + std::to_string(k + 1)));
        // Sorting is stable so events at the same time keep their file order: a at 0.5, b at 0.2
        // and c at 0.5 become b, a, c. It runs after the events are read, so messages still number
        // them as the file does.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
      }
      // Has to come after the tracks and events are filled in, since it measures them.
      setLength(c, clip, where);
      graph.clips.push_back(std::move(clip));
    }
  }

  // The length given, or the end of the last frame, key or event.
  static void setLength(const json& c, AnimClip& clip, const std::string& where) {
    double end = 0;
    // back() is valid because readTrack and readFrames both refuse an empty list, and it is the
    // latest time because keys are in order. For a sprite sequence the last frame's own duration
    // is added: 4 sprites at 8 fps start at 0, 0.125, 0.25 and 0.375, so the end is 0.5.
    for (const auto& t : clip.tracks) end = std::max(end, t.times.back() + t.frameDuration);
    for (const auto& e : clip.events) end = std::max(end, e.time);
    if (const json* l = optional(c, "length")) {
      clip.length = readNumber(*l, where, "'length'", 0, kMaxTime);
      // Only the start of the last key is checked. With those 4 sprites at 8 fps a length of 0.4
      // is accepted, leaving the last sprite 0.025 seconds, while 0.3 fails because 0.375 lies
      // beyond it.
      for (const auto& t : clip.tracks)
        if (t.times.back() > clip.length) fail(where, "a key of " + t.label + " lies after the clip's length");
      for (const auto& e : clip.events)
        if (e.time > clip.length) fail(where, "the event " + inQuotes(e.method) + " lies after the clip's length");
    } else {
      clip.length = end;
    }
    // A clip that does not loop may have length 0, such as a pose with a single key at time 0.
    if (clip.loop && clip.length <= 0) fail(where, "a looping clip needs a length above 0");
  }

  // "Type.field", "Type.field.x", "Placement.localPosition"...
  PropertyTrack readTarget(const json& obj, const std::string& where) {
    PropertyTrack track;
    const std::string path = readString(required(obj, "field", where), where, "'field'");
    // An absent or empty path leaves objectPath empty, which GraphBinding::bind takes as the root
    // object itself.
    if (const json* o = optional(obj, "object")) {
      if (!o->is_string()) fail(where, "'object' must be a path such as \"Body/Arm\"");
      track.objectPath = o->get<std::string>();
    }
    std::vector<std::string> parts;
    // Splits at each dot and keeps empty pieces: "Placement.localPosition.x" gives three parts,
    // and "Placement." gives two, the second empty and refused by the name checks below.
    for (std::size_t start = 0;;) {
      const auto dot = path.find('.', start);
      parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
      fail(where, inQuotes(path) + " must read Type.field or Type.field.part (such as \"Placement.localPosition.x\")");
    // "Placement" is tested before the registry, so a component type registered under that name
    // could not be reached here. This branch leaves track.type and track.field unset, which
    // valueType relies on.
    if (parts[0] == "Placement") {
      if (parts[1] == "localPosition")
        track.target = TrackTarget::LocalPosition;
      else if (parts[1] == "localEuler")
        track.target = TrackTarget::LocalEuler;
      else if (parts[1] == "localScale")
        track.target = TrackTarget::LocalScale;
      else
        fail(where, "the placement has localPosition, localEuler and localScale, not " + inQuotes(parts[1]));
      track.wholeKind = FieldKind::Vec3;
    } else {
      track.type = TypeRegistry::global().find(parts[0]);
      if (!track.type) fail(where, "unknown component type " + inQuotes(parts[0]));
      track.field = track.type->field(parts[1]);
      if (!track.field) fail(where, "the type " + inQuotes(parts[0]) + " has no field " + inQuotes(parts[1]));
      track.wholeKind = track.field->type.kind;
      if (!animatableKind(track.wholeKind))
        fail(where,
             inQuotes(path) + " is a field of kind " + fieldKindName(track.wholeKind) + ", which cannot be animated");
    }
    if (parts.size() == 3) {
      const std::string& p = parts[2];
      static const char* const kVector = "xyzw";
      static const char* const kColor = "rgba";
      // The count is what limits the letters: "z" is found at index 2, which passes for a Vec3
      // with 3 parts and fails for a Vec2 with 2. For kinds without parts the count of 4 means
      // nothing, as hasParts refuses them.
      const std::size_t count = track.wholeKind == FieldKind::Vec2 ? 2 : track.wholeKind == FieldKind::Vec3 ? 3 : 4;
      const char* names = track.wholeKind == FieldKind::Color ? kColor : kVector;
      const bool hasParts = track.wholeKind == FieldKind::Vec2 || track.wholeKind == FieldKind::Vec3 ||
                            track.wholeKind == FieldKind::Color;
      // The size test keeps strchr to a single letter; without it "xy" would match on its first
      // character.
      const char* found = p.size() == 1 ? std::strchr(names, p[0]) : nullptr;
      if (!hasParts || !found || static_cast<std::size_t>(found - names) >= count)
        fail(where, inQuotes(path) + " names no part of the field");
      track.part = static_cast<int>(found - names);
    }
    // The label is the wording used for this track in later messages, both here and in
    // GraphBinding::bind, for example "Placement.localScale.x on 'Body/Arm'".
    track.label = path + (track.objectPath.empty() ? "" : " on " + inQuotes(track.objectPath));
    return track;
  }

  // A whole component field uses its declared type, so whatever that type holds beyond the kind
  // reaches the field reader. A single part or a placement has no declared type of its own, so
  // only the kind is filled in.
  FieldType valueType(const PropertyTrack& track) const {
    if (track.part < 0 && track.field) return track.field->type;
    FieldType t;
    t.kind = track.valueKind();
    return t;
  }

  static bool interpolates(FieldKind k) {
    return k == FieldKind::Float || k == FieldKind::Vec2 || k == FieldKind::Vec3 || k == FieldKind::Color;
  }

  PropertyTrack readTrack(const json& t, const std::string& where) {
    onlyKeys(t, {"field", "object", "interpolation", "keys"}, where);
    PropertyTrack track = readTarget(t, where);
    // Stepping is the starting point for kinds that cannot be blended. A file may ask for "step"
    // on any track, but "linear" on such a kind is an error rather than being quietly ignored.
    track.stepped = !interpolates(track.valueKind());
    if (const json* i = optional(t, "interpolation")) {
      const std::string mode = readString(*i, where, "'interpolation'");
      if (mode == "step")
        track.stepped = true;
      else if (mode != "linear")
        fail(where, "'interpolation' must be \"linear\" or \"step\"");
      else if (track.stepped)
        fail(where, "values of kind " + std::string(fieldKindName(track.valueKind())) + " only step");
    }
    const json& keys = readArray(required(t, "keys", where), where, "'keys'");
    if (keys.empty()) fail(where, "a track needs at least one key");
    const FieldType type = valueType(track);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string at = where + ", key " + std::to_string(k + 1);
      onlyKeys(keys[k], {"time", "value"}, at);
      const double time = readNumber(required(keys[k], "time", at), at, "'time'", 0, kMaxTime);
      // Equal times are allowed: keys at 0, 1, 1 and 2 pass, while 0, 2 and 1 fail at the third
      // key. setLength depends on the last key being the latest.
      if (!track.times.empty() && time < track.times.back()) fail(at, "keys must be in order of time");
      track.times.push_back(time);
      // times and values grow together, so the key at index k is times[k] with values[k].
      track.values.push_back(readValue(required(keys[k], "value", at), type, at));
    }
    return track;
  }

  // A sprite sequence: an asset field stepped through its sprites at a frame rate.
  PropertyTrack readFrames(const json& f, const std::string& where) {
    onlyKeys(f, {"field", "object", "fps", "sprites"}, where);
    PropertyTrack track = readTarget(f, where);
    if (track.valueKind() != FieldKind::Asset) fail(where, "frames go to an asset field (such as a sprite)");
    track.stepped = true;
    const double fps = readNumber(required(f, "fps", where), where, "'fps'", 0, kMaxFramesPerSecond);
    // readNumber lets 0 through, and both divisions by fps below need it to be above 0.
    if (fps <= 0) fail(where, "'fps' must be above 0");
    const json& sprites = readArray(required(f, "sprites", where), where, "'sprites'");
    if (sprites.empty()) fail(where, "a frame sequence needs at least one sprite");
    const FieldType type = valueType(track);
    for (std::size_t k = 0; k < sprites.size(); ++k) {
      // Each time is computed from the index rather than by adding up steps, so rounding errors do
      // not build up over a long sequence. At 10 fps the sprite at index 3 starts at 0.3.
      track.times.push_back(static_cast<double>(k) / fps);
      track.values.push_back(readValue(sprites[k], type, where + ", sprite " + std::to_string(k + 1)));
    }
    track.frameDuration = 1.0 / fps;
    return track;
  }

  FieldValue readValue(const json& j, const FieldType& type, const std::string& where) {
    try {
      return readFieldValue(j, type, assets_);
    } catch (const JsonFieldError& e) {
      fail(where, e.what());
    }
  }

  ClipEvent readEvent(const json& e, const std::string& where) {
    onlyKeys(e, {"time", "method", "argument"}, where);
    ClipEvent ev;
    ev.time = readNumber(required(e, "time", where), where, "'time'", 0, kMaxTime);
    std::string name = readString(required(e, "method", where), where, "'method'");
    // Splits at the first dot: "Door.open" gives the type "Door" and the method "open". Without a
    // dot typeName stays empty, and the event is later bound to components of whatever type has
    // the method.
    if (auto dot = name.find('.'); dot != std::string::npos) {
      ev.typeName = name.substr(0, dot);
      name.erase(0, dot + 1);
    }
    ev.method = name;
    // The lookup comes before the argument is read because the method's declared type decides how
    // the JSON value is parsed.
    const MethodInfo& method = findMethod(ev, where);
    const json* argument = optional(e, "argument");
    // Argument and method must match both ways: a missing argument and a surplus one are each an
    // error, so a finished event has an argument exactly when its method takes one.
    if (method.hasArgument && !argument)
      fail(where,
           inQuotes(ev.method) + " takes an argument of kind " + fieldKindName(method.argument.kind) + "; give one");
    if (!method.hasArgument && argument) fail(where, inQuotes(ev.method) + " takes no argument");
    if (argument) {
      if (!animatableKind(method.argument.kind))
        fail(where,
             inQuotes(ev.method) + " takes a " + fieldKindName(method.argument.kind) + ", which a file cannot give");
      ev.hasArgument = true;
      ev.argument = readValue(*argument, method.argument, where + ", argument");
    }
    return ev;
  }

  // The method the event names, on the type it names or on every registered type that
  // has one by that name (which then must agree on the argument).
  static const MethodInfo& findMethod(const ClipEvent& ev, const std::string& where) {
    const TypeRegistry& registry = TypeRegistry::global();
    std::vector<std::pair<const TypeInfo*, const MethodInfo*>> found;
    // A named type settles the matter at once, with no comparison against methods of the same name
    // elsewhere.
    if (!ev.typeName.empty()) {
      const TypeInfo* type = registry.find(ev.typeName);
      if (!type) fail(where, "unknown component type " + inQuotes(ev.typeName));
      const MethodInfo* m = type->method(ev.method);
      if (!m) fail(where, "the type " + inQuotes(ev.typeName) + " has no bindable method " + inQuotes(ev.method));
      return *m;
    }
    for (const auto& typeName : registry.names()) {
      const TypeInfo* type = registry.find(typeName);
      if (const MethodInfo* m = type->method(ev.method)) found.emplace_back(type, m);
    }
    if (found.empty())
      fail(where, "unknown method " + inQuotes(ev.method) + ": no component type has a bindable method by that name");
    const MethodInfo& first = *found.front().second;
    // The argument is parsed once but may be delivered to several types, so kind, target name and
    // integer limits must all agree with the first match. If one type's method takes 0 to 10 and
    // another's 0 to 20, the author has to name the type. Methods without arguments always agree.
    for (const auto& [type, m] : found) {
      const bool same =
          m->hasArgument == first.hasArgument &&
          (!first.hasArgument ||
           (m->argument.kind == first.argument.kind && m->argument.targetName == first.argument.targetName &&
            m->argument.minInt == first.argument.minInt && m->argument.maxInt == first.argument.maxInt));
      if (!same)
        fail(where, inQuotes(ev.method) + " takes different arguments on " + inQuotes(found.front().first->name) +
                        " and " + inQuotes(type->name) + "; write the type first, as \"" + type->name + "." +
                        ev.method + "\"");
    }
    return first;
  }

  AnimLayer readLayer(const json& l, std::size_t index, const AnimationGraph& graph) {
    std::string where = "layer " + std::to_string(index + 1);
    onlyKeys(l, {"name", "default", "states", "transitions"}, where);
    AnimLayer layer;
    // A layer without a name gets its position as one, so the first is "Layer 1".
    layer.name = "Layer " + std::to_string(index + 1);
    if (const json* n = optional(l, "name")) layer.name = readString(*n, where, "'name'");
    where = "layer " + inQuotes(layer.name);
    // States come first because the default and the transitions refer to them by name. Each is
    // appended before the next is read, which lets readState spot a repeated name in the layer so
    // far.
    const json& states = readArray(required(l, "states", where), where, "'states'");
    if (states.empty()) fail(where, "a layer needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i)
      layer.states.push_back(readState(states[i], where + ", state " + std::to_string(i + 1), layer, graph));
    if (const json* d = optional(l, "default")) {
      layer.defaultState = layer.stateIndex(readString(*d, where, "'default'"));
      if (layer.defaultState < 0) fail(where, "unknown default state " + inQuotes(d->get<std::string>()));
    }
    if (const json* t = optional(l, "transitions")) {
      readArray(*t, where, "'transitions'");
      for (std::size_t i = 0; i < t->size(); ++i)
        readTransition((*t)[i], where + ", transition " + std::to_string(i + 1), layer, graph);
    }
    return layer;
  }

  static AnimState readState(const json& s, const std::string& where, const AnimLayer& layer,
                             const AnimationGraph& graph) {
    onlyKeys(s, {"name", "clip", "clips", "speed"}, where);
    AnimState state;
    state.name = readString(required(s, "name", where), where, "'name'");
    // readTransition takes "*" as any source, so a state of that name could not be told apart from
    // it.
    if (state.name == "*") fail(where, "'*' stands for any state and cannot name one");
    if (layer.stateIndex(state.name) >= 0) fail(where, "a second state named " + inQuotes(state.name));
    std::vector<std::string> clipNames;
    const json* one = optional(s, "clip");
    const json* many = optional(s, "clips");
    // The two keys fill the same list, 'clip' with one name and 'clips' with several. Giving
    // neither is accepted and leaves the state with no clips.
    if (one && many) fail(where, "give 'clip' or 'clips', not both");
    if (one) clipNames.push_back(readString(*one, where, "'clip'"));
    if (many)
      for (const auto& c : readArray(*many, where, "'clips'")) clipNames.push_back(readString(c, where, "each clip"));
    for (const auto& name : clipNames) {
      auto it = std::find_if(graph.clips.begin(), graph.clips.end(), [&](const AnimClip& c) { return c.name == name; });
      if (it == graph.clips.end()) fail(where, "unknown clip " + inQuotes(name));
      // Clips are stored as positions in graph.clips, so that list must keep its order from here
      // on. The state lasts as long as its longest clip: clips of 0.5 and 1.2 seconds give 1.2,
      // not scaled by 'speed'.
      state.clips.push_back(static_cast<int>(it - graph.clips.begin()));
      state.length = std::max(state.length, it->length);
    }
    if (const json* sp = optional(s, "speed")) state.speed = readNumber(*sp, where, "'speed'", 0, 1000);
    return state;
  }

  static void readTransition(const json& t, const std::string& where, AnimLayer& layer, const AnimationGraph& graph) {
    onlyKeys(t, {"from", "to", "conditions", "exitTime"}, where);
    const std::string from = readString(required(t, "from", where), where, "'from'");
    const std::string to = readString(required(t, "to", where), where, "'to'");
    AnimTransition tr;
    tr.to = layer.stateIndex(to);
    if (tr.to < 0) fail(where, "unknown state " + inQuotes(to));
    // -1 stands for any state here, but a failed lookup is negative as well, so the next line
    // tests the text again to tell "*" from an unknown name.
    const int source = from == "*" ? -1 : layer.stateIndex(from);
    if (from != "*" && source < 0) fail(where, "unknown state " + inQuotes(from));
    if (const json* c = optional(t, "conditions")) {
      for (const auto& cond : readArray(*c, where, "'conditions'")) {
        std::string name = readString(cond, where, "each condition");
        AnimCondition condition;
        // "!open" becomes the parameter "open" with expected set to false. A lone "!" leaves an
        // empty name, which no parameter can have, and so ends as an unknown parameter.
        if (name.front() == '!') {
          condition.expected = false;
          name.erase(0, 1);
        }
        condition.parameter = graph.parameterIndex(name);
        if (condition.parameter < 0) fail(where, "unknown parameter " + inQuotes(name));
        if (!condition.expected &&
            graph.parameters[static_cast<std::size_t>(condition.parameter)].type == AnimParameterType::Trigger)
          fail(where, "a trigger cannot be negated: " + inQuotes("!" + name));
        tr.conditions.push_back(condition);
      }
    }
    if (const json* e = optional(t, "exitTime")) tr.exitTime = readNumber(*e, where, "'exitTime'", 0, kMaxTime);
    if (tr.conditions.empty() && !tr.exitTime)
      fail(where, "a transition needs a condition or an exit time (else it would fire on every frame)");
    // The transition is stored with its source, or in the layer's shared list for "*". Within each
    // list the file's order is kept.
    if (source < 0)
      layer.fromAnyState.push_back(std::move(tr));
    else
      layer.states[static_cast<std::size_t>(source)].transitions.push_back(std::move(tr));
  }

  AssetLibrary& assets_;
};

}  // namespace

GraphLoadResult parseAnimationGraph(std::string_view text, const std::string& file, AssetLibrary& assets) {
  try {
    auto graph = std::make_shared<AnimationGraph>(GraphReader(assets).read(parseStrict(text)));
    // The file name is added only after a successful read; GraphBinding::bind puts it at the front
    // of its reports.
    graph->file = file;
    return {std::move(graph), {}};
  } catch (const GraphError& e) {
    // Failure gives a null graph and a message, success a graph and an empty message. A partly
    // read graph is never handed out.
    return {nullptr, file + ": " + e.what()};
  }
}

void registerAnimationGraphLoader(AssetLibrary& assets) {
  assets.registerLoader(AnimationGraph::kAssetKind, [](AssetLibrary& library, const std::string& fullPath) {
    // Messages name the file as level data wrote it, the path under the content root.
    std::string name = fullPath;
    // With a root of "content", "content/anim/door.json" is shown as "anim/door.json". The slash
    // in the prefix keeps a sibling such as "content2/door.json" from matching, and a path outside
    // the root stays whole.
    const std::string prefix = library.root() + "/";
    if (!library.root().empty() && name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    TextFileRead file = readTextFile(fullPath, kMaxFileBytes);
    // The reader's error starts with the full path; that many characters are cut off and the
    // shorter name put in their place. A change to the wording in readTextFile has to keep the
    // path in front.
    if (!file.ok()) return AssetLoadResult{nullptr, name + file.error.substr(fullPath.size())};
    const std::string& text = file.text;
    GraphLoadResult r = parseAnimationGraph(text, name, library);
    return AssetLoadResult{std::move(r.graph), std::move(r.error)};
  });
}

}  // namespace dl
