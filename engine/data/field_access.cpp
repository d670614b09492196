/*
 * Gives access to component fields by name, singly or for a whole object or scene. Single reads
 * and writes first resolve the name to a component and its field description, then go through that
 * description's getter or setter, with the JSON conversion in between. Dumps and visits skip the
 * lookup and walk the objects, components and described fields directly, parents before children.
 * Components without type information cannot be named, dumped or visited field by field.
 */
#include "engine/data/field_access.h"

#include <charconv>

#include "engine/data/field_json.h"
#include "engine/data/json_numbers.h"
#include "engine/data/object_paths.h"
#include "engine/data/scene_file.h"

namespace dl {

// Splits at the first dot, so whatever follows it, further dots included, is the field name. When
// the component exists but the field does not, `component` is set while `field` stays null, so
// callers must test ok() before using either.
FieldLookup findField(const SceneObject& object, std::string_view name) {
  FieldLookup out;
  const auto dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
    out.error = "\"" + std::string(name) + "\": expected Component.field";
    return out;
  }
  std::string_view typeName = name.substr(0, dot);
  const std::string_view fieldName = name.substr(dot + 1);
  std::size_t index = 0;
  if (typeName.ends_with(']')) {
    const auto open = typeName.find('[');
    // For "Door[1]" the size is 7 and the bracket is at 4, so the digits are 7 - 4 - 2 = 1
    // character long. A "]" with no "[" gives an empty view, which is refused below along with
    // "[]", "[1x]" and an index too large for size_t.
    const std::string_view digits =
        open == std::string_view::npos ? std::string_view{} : typeName.substr(open + 1, typeName.size() - open - 2);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      out.error = "\"" + std::string(name) + "\": expected Component[index].field";
      return out;
    }
    typeName = typeName.substr(0, open);
  }
  std::size_t seen = 0;
  for (const auto& c : object.components()) {
    const TypeInfo* info = c->typeInfo();
    // `seen` advances only for components of the right type, because the name test comes first.
    // For "Door[1]" the first Door compares 0 with 1 and is passed over; the second compares 1
    // with 1 and is taken.
    if (!info || info->name != typeName || seen++ != index) continue;
    out.component = c.get();
    out.field = info->field(fieldName);
    if (!out.field)
      out.error = std::string(name) + ": " + info->name + " has no field \"" + std::string(fieldName) + "\"";
    return out;
  }
  out.error = std::string(name) + ": the object has " + (seen == 0 ? "no " : "fewer ") + std::string(typeName) +
              " component" + (seen == 0 ? "" : "s");
  return out;
}

FieldDump dumpField(const SceneObject& object, std::string_view name, const ProjectSettings& project) {
  FieldLookup f = findField(object, name);
  if (!f.ok()) return {nullptr, object.path() + ": " + f.error};
  return {fieldToJson(f.field->get(*f.component), f.field->type, &project), {}};
}

std::string setField(SceneObject& object, std::string_view name, const Json& value, EngineContext& context) {
  FieldLookup f = findField(object, name);
  if (!f.ok()) return object.path() + ": " + f.error;
  FieldReadContext reading;
  reading.project = &projectSettingsOf(context);
  reading.assets = &context.assets;
  std::vector<SceneObject*> roots;
  // References are searched from the top of the scene. A detached object has no scene, so the
  // climb to its topmost parent lets paths reach its whole tree.
  if (object.scene()) {
    roots = topLevelObjects(*object.scene());
  } else {
    SceneObject* top = &object;
    while (top->parent()) top = top->parent();
    roots.push_back(top);
  }
  // Captures `roots` by reference, so this callback must not outlive the call.
  reading.findObject = [&roots](std::string_view path, std::string& error) {
    return findObjectByPath(roots, path, error);
  };
  FieldReadResult r = fieldFromJson(value, f.field->type, reading);
  const std::string where = object.path() + ": " + std::string(name) + ": ";
  if (!r.ok()) return where + r.error;
  // The setter is reached only with a converted value, and it can still refuse that value itself.
  if (!f.field->set(*f.component, r.value)) return where + "the value does not fit the field";
  return {};
}

Json dumpObject(const SceneObject& object, const ProjectSettings& project, bool withChildren) {
  const Vec3 p = object.localPosition(), e = object.localEuler(), s = object.localScale();
  // A layer without a name is written as its number, so the dump still tells which layer it is.
  Json out = {{"name", object.name()},
              {"tag", object.tag()},
              {"layer", project.layerName(object.layer()).empty() ? Json(object.layer())
                                                                  : Json(project.layerName(object.layer()))},
              {"active", object.activeSelf()},
              {"position", {floatToJson(p.x), floatToJson(p.y), floatToJson(p.z)}},
              {"rotation", {floatToJson(e.x), floatToJson(e.y), floatToJson(e.z)}},
              {"scale", {floatToJson(s.x), floatToJson(s.y), floatToJson(s.z)}}};
  Json components = Json::array();
  for (const auto& c : object.components()) {
    const TypeInfo* info = c->typeInfo();
    if (!info) continue;
    Json fields = Json::object();
    for (const FieldInfo& f : info->fields) fields[f.name] = fieldToJson(f.get(*c), f.type, &project);
    components.push_back({{"type", info->name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
  }
  out["components"] = std::move(components);
  if (withChildren) {
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(dumpObject(*child, project, true));
    out["children"] = std::move(children);
  }
  return out;
}

Json dumpScene(const Scene& scene, const ProjectSettings& project) {
  Json objects = Json::array();
  for (const auto& r : scene.roots()) objects.push_back(dumpObject(*r, project, true));
  return {{"objects", std::move(objects)}};
}

namespace {
// Reports an object, then its fields, then its children. Either callback may be empty, and without
// a field callback the getters are not run at all.
void visitObject(const SceneObject& object, const SceneFieldVisitor& visitor) {
  if (visitor.object) visitor.object(object);
  if (visitor.field)
    for (const auto& c : object.components())
      if (const TypeInfo* info = c->typeInfo())
        for (const FieldInfo& f : info->fields) visitor.field(object, *c, f, f.get(*c));
  for (const auto& child : object.children()) visitObject(*child, visitor);
}
}  // namespace

void visitSceneFields(const Scene& scene, const SceneFieldVisitor& visitor) {
  for (const auto& r : scene.roots()) visitObject(*r, visitor);
}

}  // namespace dl
