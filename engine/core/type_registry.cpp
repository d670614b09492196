/*
 * Stores the descriptions of component types and finds them by registered name or by C++ type. add
 * puts each description on the heap, so its address does not change while the maps grow. A lookup
 * that finds nothing gives null, for types as for the fields, events and methods inside one.
 */
#include "engine/core/type_registry.h"

namespace dl {

const char* fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vector2";
    case FieldKind::Vec3:
      return "vector3";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Enum:
      return "enumeration";
    case FieldKind::Object:
      return "object reference";
    case FieldKind::Component:
      return "component reference";
    case FieldKind::Asset:
      return "asset";
    case FieldKind::Curve:
      return "curve";
    case FieldKind::LayerMask:
      return "layer mask";
    case FieldKind::List:
      return "list";
  }
  // Reached only by a number that is no enumerator; with no default case, compilers can warn about
  // a kind left without a name.
  return "?";
}

namespace {
// The first entry of that name wins. The result points into the vector, so adding entries later
// may leave it dangling.
template <class V>
auto findByName(const V& list, std::string_view n) -> decltype(&list.front()) {
  for (const auto& e : list)
    if (e.name == n) return &e;
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const { return findByName(fields, n); }
const EventInfo* TypeInfo::event(std::string_view n) const { return findByName(events, n); }
const MethodInfo* TypeInfo::method(std::string_view n) const { return findByName(methods, n); }

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::add(TypeInfo info) {
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *stored;
  byType_[ref.type] = &ref;
  byName_[ref.name] = std::move(stored);
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : byName_) out.push_back(name);
  return out;
}

}  // namespace dl
