/*
 * Turns JSON into typed field values and back. Reading is driven by the field's declared type,
 * which picks the accepted JSON shape and the limits; writing is driven by the alternative the
 * value holds and needs the type only for enumeration names and list elements. Both directions
 * recurse through lists. Layer names, assets and object paths are resolved through the context the
 * caller passes, so plain values can be read with an empty one. Failures come back as text, to
 * which each enclosing list adds its index.
 */
#include "engine/data/field_json.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/data/curve_json.h"
#include "engine/data/json_numbers.h"

namespace dl {

namespace {

FieldReadResult fail(std::string what) { return {FieldValue(), std::move(what)}; }

// Shared wording for a JSON value of the wrong shape; the expected half comes from
// describeFieldType, so that text must stay in step with what fieldFromJson accepts.
std::string expected(const FieldType& type, const Json& got) {
  return "expected " + describeFieldType(type) + ", got " + describeJson(got);
}

// Reads `count` floats of a JSON array into `out`.
bool floats(const Json& json, std::size_t minCount, std::size_t maxCount, float* out, std::string& error) {
  // A wrong shape returns with `error` untouched, and callers read the empty string as a sign to
  // describe the expected type instead. With fewer than maxCount elements the rest of `out` keeps
  // the caller's defaults.
  if (!json.is_array() || json.size() < minCount || json.size() > maxCount) return false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (!jsonToFloat(json[i], out[i], error)) {
      error = "[" + std::to_string(i) + "]: " + error;
      return false;
    }
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool hexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1 and is overwritten only when a fourth pair of digits follows.
  float parts[4] = {1, 1, 1, 1};
  // Starts past the "#" and takes two digits at a time. The length is 7 or 9, so i + 1 stays
  // inside the text. "#FF8000" gives 255, 128 and 0, or about 1, 0.502 and 0 after the division.
  for (std::size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Accepts names and numbers mixed in one list. One bad entry fails the whole mask, and the error
// carries that entry's index.
FieldReadResult readLayerMask(const Json& json, const FieldType& type, const FieldReadContext& ctx) {
  if (!json.is_array()) return fail(expected(type, json));
  LayerMask mask;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const Json& e = json[i];
    const std::string where = "[" + std::to_string(i) + "]: ";
    int layer = -1;
    if (e.is_string()) {
      // Without project settings a name cannot be resolved and is reported as unknown.
      auto found = ctx.project ? ctx.project->layerByName(e.get_ref<const std::string&>()) : std::nullopt;
      if (!found) return fail(where + "no layer is named " + describeJson(e));
      layer = *found;
    } else if (e.is_number()) {
      std::int64_t n = 0;
      std::string error;
      // The bounds keep the number a valid layer index for the shift below. A whole float such as
      // 2.0 passes as layer 2.
      if (!jsonToInt(e, 0, kLayerCount - 1, n, error)) return fail(where + "layer " + error);
      layer = static_cast<int>(n);
    } else {
      return fail(where + "expected a layer name, got " + describeJson(e));
    }
    // Setting a bit twice changes nothing, so a layer listed twice, or once by name and once by
    // number, does no harm.
    mask.bits |= 1u << layer;
  }
  return {FieldValue(mask), {}};
}

// Resolves a path to an object and, for component fields, goes on to search that object's
// components. The target must already exist, so fields for which holdsReferences is true have to
// wait until the objects are there.
FieldReadResult readReference(const Json& json, const FieldType& type, const FieldReadContext& ctx) {
  if (json.is_null()) {
    // The casts pick the pointer alternative that matches the field kind, so a cleared reference
    // still has the right type for the setter.
    if (type.kind == FieldKind::Object) return {FieldValue(static_cast<SceneObject*>(nullptr)), {}};
    return {FieldValue(static_cast<Component*>(nullptr)), {}};
  }
  if (!json.is_string()) return fail("expected an object path or null, got " + describeJson(json));
  if (!ctx.findObject) return fail("references cannot be set here");
  std::string error;
  SceneObject* target = ctx.findObject(json.get_ref<const std::string&>(), error);
  if (!target) return fail(error.empty() ? "no object at " + describeJson(json) : error);
  if (type.kind == FieldKind::Object) return {FieldValue(target), {}};
  // The first component the field's type accepts wins, in the object's component order.
  for (const auto& c : target->components())
    if (type.acceptsComponent && type.acceptsComponent(c.get())) return {FieldValue(c.get()), {}};
  return fail("object " + describeJson(json) + " has no " + componentTargetName(type) + " component");
}

FieldReadResult readAsset(const Json& json, const FieldType& type, const FieldReadContext& ctx) {
  if (json.is_null()) return {FieldValue(AssetValue{}), {}};
  // An empty path is refused; null is the way to clear an asset field.
  if (!json.is_string() || json.get_ref<const std::string&>().empty())
    return fail("expected the path of " + describeFieldType(type) + " or null, got " + describeJson(json));
  if (!ctx.assets) return fail("assets cannot be loaded here");
  const std::string& path = json.get_ref<const std::string&>();
  AssetLoadResult loaded = ctx.assets->load(type.targetName, path);
  if (!loaded.error.empty()) return fail(loaded.error);
  // The path is kept beside the loaded data because fieldToJson writes the path, not the data.
  return {FieldValue(AssetValue{path, std::move(loaded.data)}), {}};
}

}  // namespace

FieldReadResult fieldFromJson(const Json& json, const FieldType& type, const FieldReadContext& ctx) {
  std::string error;
  switch (type.kind) {
    case FieldKind::Bool:
      if (!json.is_boolean()) return fail(expected(type, json));
      return {FieldValue(json.get<bool>()), {}};
    case FieldKind::Int: {
      std::int64_t v = 0;
      // The type's own limits decide what fits: 300 into a field with limits 0 to 255 is an error,
      // not a wrapped 44.
      if (!jsonToInt(json, type.minInt, type.maxInt, v, error)) return fail(error);
      return {FieldValue(v), {}};
    }
    case FieldKind::Float: {
      float v = 0;
      if (!jsonToFloat(json, v, error)) return fail(error);
      // Values hold floating-point numbers as double, but the number goes through float first, so
      // it has the range and rounding of a float.
      return {FieldValue(static_cast<double>(v)), {}};
    }
    case FieldKind::String:
      if (!json.is_string()) return fail(expected(type, json));
      return {FieldValue(json.get<std::string>()), {}};
    case FieldKind::Vec2: {
      float v[2] = {};
      if (!floats(json, 2, 2, v, error)) return fail(error.empty() ? expected(type, json) : error);
      return {FieldValue(Vec2{v[0], v[1]}), {}};
    }
    case FieldKind::Vec3: {
      float v[3] = {};
      // Two elements are enough: [1, 2] becomes (1, 2, 0), since z keeps its initial zero.
      if (!floats(json, 2, 3, v, error)) return fail(error.empty() ? expected(type, json) : error);
      return {FieldValue(Vec3{v[0], v[1], v[2]}), {}};
    }
    case FieldKind::Color: {
      Color c;
      if (json.is_string()) {
        if (!hexColor(json.get_ref<const std::string&>(), c)) return fail(expected(type, json));
        return {FieldValue(c), {}};
      }
      // With three elements alpha stays at this 1, so [1, 0, 0] is opaque red.
      float v[4] = {1, 1, 1, 1};
      if (!floats(json, 3, 4, v, error)) return fail(error.empty() ? expected(type, json) : error);
      return {FieldValue(Color{v[0], v[1], v[2], v[3]}), {}};
    }
    case FieldKind::Enum: {
      if (!json.is_string()) return fail(expected(type, json));
      // Names must match exactly, case included; the entry's number is what gets stored.
      for (const EnumEntry& e : type.enumEntries)
        if (e.name == json.get_ref<const std::string&>()) return {FieldValue(e.value), {}};
      return fail(describeJson(json) + " is not " + describeFieldType(type));
    }
    case FieldKind::Object:
    case FieldKind::Component:
      return readReference(json, type, ctx);
    case FieldKind::Asset:
      return readAsset(json, type, ctx);
    case FieldKind::Curve: {
      Curve curve;
      if (!curveFromJson(json, curve, error)) return fail(error);
      return {FieldValue(std::move(curve)), {}};
    }
    case FieldKind::LayerMask:
      return readLayerMask(json, type, ctx);
    case FieldKind::List: {
      if (!json.is_array() || !type.element) return fail(expected(type, json));
      FieldList list;
      list.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i) {
        FieldReadResult e = fieldFromJson(json[i], *type.element, ctx);
        // Each list level adds its own index, so a bad x in the third vector of a list reads "[2]:
        // [0]: expected a number, got ...".
        if (!e.ok()) return fail("[" + std::to_string(i) + "]: " + e.error);
        list.push_back(std::move(e.value));
      }
      return {FieldValue(std::move(list)), {}};
    }
  }
  return fail("fields of this kind cannot be read");
}

// Tests the alternatives one after another by exact type, so a bool is not mistaken for an
// integer. A new alternative needs a branch here, or it is written as null.
Json fieldToJson(const FieldValue& value, const FieldType& type, const ProjectSettings* project) {
  const FieldValue::Storage& v = value.value;
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto i = std::get_if<std::int64_t>(&v)) {
    // Enumerations are stored as plain integers, so only the type tells them apart. A number that
    // matches no entry is written as it is.
    if (type.kind == FieldKind::Enum)
      for (const EnumEntry& e : type.enumEntries)
        if (e.value == *i) return e.name;
    return *i;
  }
  if (auto d = std::get_if<double>(&v)) return floatToJson(static_cast<float>(*d));
  if (auto s = std::get_if<std::string>(&v)) return *s;
  if (auto p = std::get_if<Vec2>(&v)) return {floatToJson(p->x), floatToJson(p->y)};
  if (auto p = std::get_if<Vec3>(&v)) return {floatToJson(p->x), floatToJson(p->y), floatToJson(p->z)};
  if (auto c = std::get_if<Color>(&v))
    return {floatToJson(c->r), floatToJson(c->g), floatToJson(c->b), floatToJson(c->a)};
  if (auto o = std::get_if<SceneObject*>(&v)) return *o ? Json((*o)->path()) : Json(nullptr);
  // The path is that of the owning object, which readReference searches when reading it back. A
  // component that is not attached has no such object and is written as null.
  if (auto c = std::get_if<Component*>(&v)) return *c && (*c)->attached() ? Json((*c)->object().path()) : Json(nullptr);
  if (auto a = std::get_if<AssetValue>(&v)) return a->path.empty() ? Json(nullptr) : Json(a->path);
  if (auto c = std::get_if<Curve>(&v)) return curveToJson(*c);
  if (auto m = std::get_if<LayerMask>(&v)) {
    Json names = Json::array();
    for (int layer = 0; layer < kLayerCount; ++layer) {
      if (!m->contains(layer)) continue;
      // The conditional makes a temporary string, and binding it to this reference keeps it alive
      // to the end of the loop body. Unnamed layers are written as numbers, a form readLayerMask
      // also takes.
      const std::string& name = project ? project->layerName(layer) : std::string();
      names.push_back(name.empty() ? Json(layer) : Json(name));
    }
    return names;
  }
  if (auto list = std::get_if<FieldList>(&v)) {
    Json out = Json::array();
    // Stands in when a list type carries no element type; the elements are then written from their
    // stored alternative alone.
    static const FieldType unknown;
    for (const FieldValue& e : *list) out.push_back(fieldToJson(e, type.element ? *type.element : unknown, project));
    return out;
  }
  return nullptr;
}

// Follows list element types down, so a list of lists of object references also counts.
bool holdsReferences(const FieldType& type) {
  if (type.kind == FieldKind::Object || type.kind == FieldKind::Component) return true;
  return type.kind == FieldKind::List && type.element && holdsReferences(*type.element);
}

std::string componentTargetName(const FieldType& type) {
  // Compares the field's target with the runtime type name of each registered type, and returns
  // the registered name on a match.
  for (const std::string& name : TypeRegistry::global().names()) {
    const TypeInfo* info = TypeRegistry::global().find(name);
    if (info && type.targetName == info->type.name()) return info->name;
  }
  // An unregistered base class (a field that takes any collider): its C++ name.
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. "N2dl8ColliderE"
  // becomes "dl::Collider" and is then cut to "Collider". If demangling fails, the raw name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.targetName.c_str(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.targetName;
  if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

// Phrases the type so that it fits after "expected", with its real limits or names: an integer
// limited to 0 and 255 reads "a whole number (0 to 255)". Lists recurse into their element type.
std::string describeFieldType(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Int:
      return "a whole number (" + std::to_string(type.minInt) + " to " + std::to_string(type.maxInt) + ")";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "[x, y]";
    case FieldKind::Vec3:
      return "[x, y] or [x, y, z]";
    case FieldKind::Color:
      return "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
    case FieldKind::Enum: {
      std::string names;
      for (const EnumEntry& e : type.enumEntries) names += (names.empty() ? "" : ", ") + e.name;
      return "one of (" + names + ")";
    }
    case FieldKind::Object:
      return "an object path";
    case FieldKind::Component:
      return "the path of an object with a " + componentTargetName(type);
    case FieldKind::Asset:
      return "a " + type.targetName + " asset";
    case FieldKind::Curve:
      return "a curve";
    case FieldKind::LayerMask:
      return "a list of layer names";
    case FieldKind::List:
      return "a list of " + (type.element ? describeFieldType(*type.element) : std::string("?"));
  }
  return fieldKindName(type.kind);
}

}  // namespace dl
