// Reading an input definition text into an ActionSet. Every error names the source and
// the place ("PlayerInput: maps[0].bindings[3].path: ...") and nothing half-built escapes.
#include <nlohmann/json.hpp>

#include "engine/data/json_reader.h"
#include "engine/input/action_set.h"

namespace dl {

using nlohmann::json;

// Works through the definition in document order: parse builds the set, parseMap fills one map and
// checks its entries against each other, and parseBinding judges a single entry on its own. The
// first problem throws through fail and ends the load.
class ActionSetParser {
 public:
  explicit ActionSetParser(std::string_view source) : source_(source) {}

  std::unique_ptr<ActionSet> parse(std::string_view text) {
    JsonReadResult read = parseJsonStrict(text);
    if (!read.ok()) fail("", "not valid JSON: " + read.error);
    // doc refers into read, and array and object return references into the same tree, so read
    // must stay alive until the set is built.
    const json& doc = read.value;
    if (!doc.is_object()) fail("", "the definition must be a JSON object");

    // The constructor is private and reachable here through friendship; std::make_unique could not
    // call it.
    auto set = std::unique_ptr<ActionSet>(new ActionSet());
    set->source_ = source_;
    set->name_ = text_(doc, "name", "", false);
    const json& maps = array(doc, "maps", "");
    for (std::size_t i = 0; i < maps.size(); ++i) parseMap(*set, maps[i], "maps[" + std::to_string(i) + "]");
    // Unlike "maps", this key may be absent. A null in its place still fails, since null is not an
    // array.
    if (auto it = doc.find("controlSchemes"); it != doc.end()) {
      if (!it->is_array()) fail("controlSchemes", "must be an array");
      for (std::size_t i = 0; i < it->size(); ++i)
        set->schemes_.push_back(parseScheme((*it)[i], "controlSchemes[" + std::to_string(i) + "]"));
    }
    return set;
  }

 private:
  // Being noreturn, it lets a failed check end its path: parseMap leaves kind unset in the branch
  // that calls it. An empty place is dropped from the message, giving "PlayerInput: not valid
  // JSON: ...".
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw InputError(source_ + (where.empty() ? "" : ": " + where) + ": " + what);
  }

  // Hands its argument back so the check can wrap an element access, without copying the element.
  const json& object(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "must be an object");
    return j;
  }

  const json& array(const json& j, const char* key, const std::string& where) const {
    auto it = j.find(key);
    const std::string place = where.empty() ? key : where + "." + key;
    if (it == j.end()) fail(place, "missing");
    if (!it->is_array()) fail(place, "must be an array");
    return *it;
  }

  // An absent optional key gives the same empty string as one written "", so callers cannot tell
  // the two apart. A present value of another type, null included, fails even for an optional key.
  std::string text_(const json& j, const char* key, const std::string& where, bool required) const {
    auto it = j.find(key);
    const std::string place = where.empty() ? key : where + "." + key;
    if (it == j.end()) {
      if (required) fail(place, "missing");
      return {};
    }
    if (!it->is_string()) fail(place, "must be a string");
    return it->get<std::string>();
  }

  // Absent means false; a number or the text "true" is refused rather than converted.
  bool flag(const json& j, const char* key, const std::string& where) const {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) fail(where + "." + key, "must be true or false");
    return it->get<bool>();
  }

  void parseMap(ActionSet& set, const json& j, const std::string& where) const {
    object(j, where);
    auto map = std::make_unique<ActionMap>(set, text_(j, "name", where, true), text_(j, "id", where, false));
    if (map->name().empty()) fail(where + ".name", "must not be empty");
    // The new map joins set.maps_ only at the end of this method, so the look-up sees the earlier
    // maps and not this one.
    if (set.findMap(map->name())) fail(where + ".name", "a second map named \"" + map->name() + "\"");

    const json& actions = array(j, "actions", where);
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const std::string at = where + ".actions[" + std::to_string(i) + "]";
      const json& a = object(actions[i], at);
      const std::string name = text_(a, "name", at, true);
      if (name.empty()) fail(at + ".name", "must not be empty");
      if (map->findAction(name)) fail(at + ".name", "a second action named \"" + name + "\"");
      const std::string type = text_(a, "type", at, true);
      ActionType kind;
      if (type == "Button")
        kind = ActionType::Button;
      else if (type == "Value")
        kind = ActionType::Value;
      else
        fail(at + ".type", "\"" + type + "\" is not \"Button\" or \"Value\"");
      auto action = std::make_unique<Action>(*map, name, text_(a, "id", at, false), kind);
      action->expectedControlType = text_(a, "expectedControlType", at, false);
      action->processors = text_(a, "processors", at, false);
      action->interactions = text_(a, "interactions", at, false);
      action->initialStateCheck = flag(a, "initialStateCheck", at);
      map->actions_.push_back(std::move(action));
    }

    const json& bindings = array(j, "bindings", where);
    map->bindings_.reserve(bindings.size());  // actions point into it: no reallocation after this
    // The composite whose parts may follow. A composite opens a run, its parts leave it open and a
    // plain binding closes it: in composite, up, down, plain, left, the last entry fails.
    const Binding* composite = nullptr;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
      const std::string at = where + ".bindings[" + std::to_string(i) + "]";
      Binding b = parseBinding(object(bindings[i], at), at);
      if (b.isPartOfComposite) {
        if (!composite) fail(at, "a composite part that follows no composite");
        // A part may leave its action out and inherit it. This has to come before the comparison
        // and the look-up below, which both need the final name.
        if (b.action.empty()) b.action = composite->action;
        if (b.action != composite->action) fail(at + ".action", "a part must belong to its composite's action");
      }
      Action* action = map->findAction(b.action);
      if (!action) fail(at + ".action", "no action \"" + b.action + "\" in map \"" + map->name() + "\"");
      // b is moved from here, so the code below works on the stored element, whose address the
      // action and composite rely on.
      map->bindings_.push_back(std::move(b));
      const Binding& stored = map->bindings_.back();
      if (stored.isComposite)
        composite = &stored;
      else if (!stored.isPartOfComposite)
        composite = nullptr;
      action->addBinding(stored);
    }
    set.maps_.push_back(std::move(map));
  }

  // Checks what one entry can tell by itself; its action and its place after a composite are left
  // to parseMap.
  Binding parseBinding(const json& j, const std::string& at) const {
    Binding b;
    b.name = text_(j, "name", at, false);
    b.id = text_(j, "id", at, false);
    b.path = text_(j, "path", at, true);
    b.interactions = text_(j, "interactions", at, false);
    b.processors = text_(j, "processors", at, false);
    b.groups = text_(j, "groups", at, false);
    b.action = text_(j, "action", at, false);
    b.isComposite = flag(j, "isComposite", at);
    b.isPartOfComposite = flag(j, "isPartOfComposite", at);
    if (b.isComposite && b.isPartOfComposite) fail(at, "cannot be a composite and a part at once");
    // A composite names no control itself, so it returns early with control empty; its parts carry
    // the controls.
    if (b.isComposite) {
      if (b.path != "2DVector") fail(at + ".path", "unknown composite \"" + b.path + "\" (known: \"2DVector\")");
      return b;
    }
    // The path is resolved at load, so an unknown key or button name fails here with its place
    // instead of leaving a binding without a control.
    b.control = parseControlPath(b.path);
    if (!b.control) fail(at + ".path", "no control \"" + b.path + "\"");
    if (b.isPartOfComposite) {
      // Part names must match exactly, in lower case, unlike control names. A plain binding's name
      // is free text and is not checked.
      if (b.name == "up")
        b.part = CompositePart::Up;
      else if (b.name == "down")
        b.part = CompositePart::Down;
      else if (b.name == "left")
        b.part = CompositePart::Left;
      else if (b.name == "right")
        b.part = CompositePart::Right;
      else
        fail(at + ".name", "\"" + b.name + "\" is not a part of a 2D vector (up, down, left, right)");
    }
    return b;
  }

  // Device paths are kept as text and not resolved, and an empty binding group is accepted.
  ControlScheme parseScheme(const json& j, const std::string& at) const {
    object(j, at);
    ControlScheme s;
    s.name = text_(j, "name", at, true);
    s.bindingGroup = text_(j, "bindingGroup", at, false);
    if (auto it = j.find("devices"); it != j.end()) {
      if (!it->is_array()) fail(at + ".devices", "must be an array");
      for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string dat = at + ".devices[" + std::to_string(i) + "]";
        const json& d = object((*it)[i], dat);
        s.devices.push_back({text_(d, "devicePath", dat, true), flag(d, "isOptional", dat), flag(d, "isOR", dat)});
      }
    }
    return s;
  }

  std::string source_;
};

// The temporary parser lives until parse returns; the set keeps its own copy of the source name.
std::unique_ptr<ActionSet> ActionSet::fromJson(std::string_view text, std::string_view source) {
  return ActionSetParser(source).parse(text);
}

}  // namespace dl
