/*
 * Builds object trees from scene and template documents in two passes. TreeBuilder first creates
 * the objects and components and sets plain fields, queueing the fields that hold references;
 * resolve then sets the queued ones, when every object can be found by path. A "template" entry
 * goes through the asset library to the loader registered at the end of the file, which reads that
 * file with the same reader, and the entry receives a copy. Errors while building are thrown as
 * LoadFailure and caught in readScene and readTemplate, which return no objects, just the message.
 */
#include "engine/data/scene_file.h"

#include <set>

#include "engine/core/object_copy.h"
#include "engine/core/type_registry.h"
#include "engine/data/field_json.h"
#include "engine/data/json_numbers.h"
#include "engine/data/object_paths.h"

namespace dl {

namespace {

// Unwinds the tree builder on the first error; caught at the reader's boundary.
struct LoadFailure {
  std::string message;  // "OBJECT/PATH: Component.field: what"
};

[[noreturn]] void failAt(const std::string& where, const std::string& what) { throw LoadFailure{where + ": " + what}; }

std::string listFieldNames(const TypeInfo& info) {
  std::string names;
  for (const FieldInfo& f : info.fields) names += (names.empty() ? "" : ", ") + f.name;
  return names.empty() ? "it has no fields" : "its fields: " + names;
}

// One builder serves one document: build for each root, then resolve once. The finder in values_
// is not set until resolve, so build must not read reference fields.
class TreeBuilder {
 public:
  TreeBuilder(const ProjectSettings& project, AssetLibrary& assets) : project_(project), assets_(assets) {
    values_.project = &project_;
    values_.assets = &assets_;
  }

  // `fallback` names the node in messages until its name is known ("objects[3]").
  std::unique_ptr<SceneObject> build(const Json& node, const std::string& parentPath, const std::string& fallback) {
    if (!node.is_object()) failAt(fallback, "expected an object, got " + describeJson(node));
    std::unique_ptr<SceneObject> object;
    std::string name;
    if (auto n = node.find("name"); n != node.end()) {
      if (!n->is_string() || n->get_ref<const std::string&>().empty())
        failAt(fallback, "\"name\": expected a non-empty string, got " + describeJson(*n));
      name = n->get<std::string>();
      // A slash separates the steps of an object path, so an object with one in its name could
      // never be found by path.
      if (name.find('/') != std::string::npos) failAt(fallback, "\"name\": an object name cannot contain '/'");
    }
    if (auto t = node.find("template"); t != node.end()) {
      // The copy is made before the properties are applied, because an entry without a name takes
      // the name of the template's root.
      object = copyOfTemplate(*t, name.empty() ? fallback : join(parentPath, name));
      if (name.empty()) name = object->name();
      object->setName(name);
    } else {
      if (name.empty()) failAt(fallback, "an object needs a \"name\"");
      object = std::make_unique<SceneObject>(name);
    }
    const std::string where = join(parentPath, name);
    // On a template copy, listed properties replace the copied values, while components and
    // children are added without being matched against the copied ones. Json keeps its keys
    // sorted, so the order here is alphabetical, not the file's: children are built before the
    // parent's own components.
    for (const auto& [key, value] : node.items()) property(*object, key, value, where);
    return object;
  }

  // Reference fields, once every object of the file exists.
  void resolve(const std::vector<SceneObject*>& roots) {
    // The finder holds a reference to roots, which the readers pass as a temporary, so it must not
    // be used after resolve returns. It sees only the objects of this document.
    values_.findObject = [&roots](std::string_view path, std::string& error) {
      return findObjectByPath(roots, path, error);
    };
    for (const Deferred& d : deferred_) setField(*d.component, *d.field, *d.value, d.where);
  }

 private:
  static std::string join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  // The pointers are borrowed: component belongs to the tree being built and value lies inside the
  // document, so both must stay in place until resolve is done. The text of where is kept by value
  // because the caller's string is a local.
  struct Deferred {
    Component* component;
    const FieldInfo* field;
    const Json* value;
    std::string where;
  };

  std::unique_ptr<SceneObject> copyOfTemplate(const Json& path, const std::string& where) {
    if (!path.is_string() || path.get_ref<const std::string&>().empty())
      failAt(where, "\"template\": expected the path of a template file, got " + describeJson(path));
    AssetLoadResult loaded = assets_.load(ObjectTemplate::kAssetKind, path.get<std::string>());
    if (!loaded.error.empty()) failAt(where, "\"template\": " + loaded.error);
    // The cast is unchecked; it relies on the loader for this kind storing an ObjectTemplate, as
    // registerTemplateLoader does.
    auto tpl = std::static_pointer_cast<const ObjectTemplate>(loaded.data);
    // The loaded template is shared and const, so each entry gets its own tree to change.
    return copyObjectTree(*tpl->root);
  }

  // defaultZ fills in for a missing third number. Scale passes 1, so [2, 3] becomes (2, 3, 1) and
  // does not flatten the object along z; position passes 0.
  Vec3 vector(const Json& value, const std::string& where, const char* key, float defaultZ) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
      failAt(where, std::string("\"") + key + "\": expected [x, y] or [x, y, z], got " + describeJson(value));
    float v[3] = {0, 0, defaultZ};
    std::string error;
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!jsonToFloat(value[i], v[i], error)) failAt(where, std::string("\"") + key + "\": " + error);
    return {v[0], v[1], v[2]};
  }

  void property(SceneObject& object, const std::string& key, const Json& value, const std::string& where) {
    if (key == "name" || key == "template") return;  // taken first
    if (key == "tag") {
      if (!value.is_string()) failAt(where, "\"tag\": expected a tag name, got " + describeJson(value));
      if (!project_.hasTag(value.get_ref<const std::string&>()))
        failAt(where, "\"tag\": " + describeJson(value) + " is not a tag of the project");
      object.setTag(value.get<std::string>());
    } else if (key == "layer") {
      if (!value.is_string()) failAt(where, "\"layer\": expected a layer name, got " + describeJson(value));
      auto layer = project_.layerByName(value.get_ref<const std::string&>());
      if (!layer) failAt(where, "\"layer\": no layer is named " + describeJson(value));
      object.setLayer(*layer);
    } else if (key == "active") {
      if (!value.is_boolean()) failAt(where, "\"active\": expected true or false, got " + describeJson(value));
      object.setActive(value.get<bool>());
    } else if (key == "position") {
      object.setLocalPosition(vector(value, where, "position", 0));
    } else if (key == "rotation") {
      // One number turns about z, the only angle most side-view objects use.
      float z = 0;
      std::string error;
      if (value.is_number()) {
        if (!jsonToFloat(value, z, error)) failAt(where, "\"rotation\": " + error);
        object.setLocalEuler({0, 0, z});
      } else {
        // The size is checked here because vector would also accept two numbers, while angles
        // given as a list must name all three axes.
        if (!value.is_array() || value.size() != 3)
          failAt(where, "\"rotation\": expected degrees about z or [x, y, z] in degrees, got " + describeJson(value));
        object.setLocalEuler(vector(value, where, "rotation", 0));
      }
    } else if (key == "scale") {
      object.setLocalScale(vector(value, where, "scale", 1));
    } else if (key == "components") {
      if (!value.is_array()) failAt(where, "\"components\": expected a list, got " + describeJson(value));
      for (std::size_t i = 0; i < value.size(); ++i) component(object, value[i], where, i);
    } else if (key == "children") {
      if (!value.is_array()) failAt(where, "\"children\": expected a list, got " + describeJson(value));
      // Each child is completed, with its own children, before it is attached. Until its name is
      // known, messages call it by its place, such as Player/children[0]. The recursion goes as
      // deep as the document is nested, which the JSON reader limits for files.
      for (std::size_t i = 0; i < value.size(); ++i)
        object.addChild(build(value[i], where, where + "/children[" + std::to_string(i) + "]"));
    } else {
      failAt(where, "unknown object property \"" + key +
                        "\" (expected name, template, tag, layer, active, position, rotation, scale, components, "
                        "children)");
    }
  }

  void component(SceneObject& object, const Json& node, const std::string& where, std::size_t index) {
    // Messages use the index until the type is known and the type's name after that.
    const std::string slot = where + ": components[" + std::to_string(index) + "]";
    if (!node.is_object()) failAt(slot, "expected a component, got " + describeJson(node));
    auto type = node.find("type");
    if (type == node.end() || !type->is_string()) failAt(slot, "a component needs a \"type\"");
    const TypeInfo* info = TypeRegistry::global().find(type->get_ref<const std::string&>());
    if (!info) failAt(slot, "unknown component type " + describeJson(*type));
    if (!info->create) failAt(slot, "components of type " + describeJson(*type) + " cannot be made from level data");
    Component& c = object.addComponent(info->create());
    const std::string named = where + ": " + info->name;
    // Keys come in sorted order, so "enabled" is applied before "fields" however the file lists
    // them.
    for (const auto& [key, value] : node.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) failAt(named, "\"enabled\": expected true or false, got " + describeJson(value));
        c.setEnabled(value.get<bool>());
      } else if (key == "fields") {
        if (!value.is_object()) failAt(named, "\"fields\": expected an object, got " + describeJson(value));
        for (const auto& [fieldName, fieldValue] : value.items()) {
          const FieldInfo* field = info->field(fieldName);
          if (!field) failAt(named, "unknown field \"" + fieldName + "\" (" + listFieldNames(*info) + ")");
          const std::string fieldWhere = named + "." + fieldName;
          // A reference may name an object that does not exist yet, for instance when objects[0]
          // points to objects[1]. The address of fieldValue stays good after the loop because it
          // refers to the document's own element.
          if (holdsReferences(field->type))
            deferred_.push_back({&c, field, &fieldValue, fieldWhere});
          else
            setField(c, *field, fieldValue, fieldWhere);
        }
      } else {
        failAt(named, "unknown component property \"" + key + "\" (expected type, enabled, fields)");
      }
    }
  }

  void setField(Component& c, const FieldInfo& field, const Json& value, const std::string& where) {
    // Two things can fail: the JSON may not convert to the field's type, or the field may refuse
    // the converted value.
    FieldReadResult r = fieldFromJson(value, field.type, values_);
    if (!r.ok()) failAt(where, r.error);
    if (!field.set(c, r.value)) failAt(where, "the value does not fit the field");
  }

  const ProjectSettings& project_;
  AssetLibrary& assets_;
  FieldReadContext values_;
  std::vector<Deferred> deferred_;
};

// Returns a pointer into document, or null with error filled. Unknown keys are looked for first,
// so a scene read as a template is told that "objects" is unknown, not that "object" is missing.
const Json* topMember(const Json& document, const char* key, const std::string& source, std::string& error) {
  if (!document.is_object()) {
    error = source + ": expected an object with \"" + key + "\"";
    return nullptr;
  }
  for (const auto& [k, v] : document.items())
    if (k != key) {
      error = source + ": unknown property \"" + k + "\" (a file of this kind has only \"" + key + "\")";
      return nullptr;
    }
  auto it = document.find(key);
  if (it == document.end()) {
    error = source + ": expected an object with \"" + key + "\"";
    return nullptr;
  }
  return &*it;
}

// The pointers do not own the objects; trees must stay alive while they are used.
std::vector<SceneObject*> rawRoots(const ObjectTrees& trees) {
  std::vector<SceneObject*> out;
  for (const auto& r : trees.roots) out.push_back(r.get());
  return out;
}

}  // namespace

ObjectTrees SceneFileReader::readSceneFile(const std::string& path) const {
  JsonReadResult doc = readJsonFile(path, file_caps::kScene);
  // The reader's error already starts with the path, so no source is added.
  if (!doc.ok()) return {{}, doc.error};
  return readScene(doc.value, path);
}

ObjectTrees SceneFileReader::readScene(const Json& document, const std::string& source) const {
  ObjectTrees out;
  const Json* objects = topMember(document, "objects", source, out.error);
  if (!objects) return out;
  if (!objects->is_array()) return {{}, source + ": \"objects\": expected a list of objects"};
  try {
    TreeBuilder builder(project_, assets_);
    for (std::size_t i = 0; i < objects->size(); ++i)
      out.roots.push_back(builder.build((*objects)[i], "", "objects[" + std::to_string(i) + "]"));
    // Has to wait for the whole loop, since a reference in the first object may lead to the last.
    // An empty list is a valid scene with no roots.
    builder.resolve(rawRoots(out));
  } catch (const LoadFailure& f) {
    // Returns a fresh result, so the roots finished before the error are destroyed with out.
    return {{}, source + ": " + f.message};
  }
  return out;
}

ObjectTrees SceneFileReader::readTemplateFile(const std::string& path) const {
  JsonReadResult doc = readJsonFile(path, file_caps::kScene);
  if (!doc.ok()) return {{}, doc.error};
  return readTemplate(doc.value, path);
}

ObjectTrees SceneFileReader::readTemplate(const Json& document, const std::string& source) const {
  ObjectTrees out;
  const Json* object = topMember(document, "object", source, out.error);
  if (!object) return out;
  try {
    TreeBuilder builder(project_, assets_);
    out.roots.push_back(builder.build(*object, "", "object"));
    // References in a template are looked up in its own tree only, so their paths start with the
    // name of the template's root.
    builder.resolve(rawRoots(out));
  } catch (const LoadFailure& f) {
    return {{}, source + ": " + f.message};
  }
  return out;
}

// Falls back to default settings when the context provides none. The fallback is static, so the
// reference to it stays valid.
const ProjectSettings& projectSettingsOf(const EngineContext& context) {
  static const ProjectSettings builtIn;
  const ProjectSettings* provided = context.service<ProjectSettings>();
  return provided ? *provided : builtIn;
}

void registerTemplateLoader(EngineContext& context) {
  // Full paths of the templates being read right now. The loader owns the set through a shared
  // pointer, so nested loads see the same one. It holds context by reference, so context must
  // outlive it.
  auto loading = std::make_shared<std::set<std::string>>();
  context.assets.registerLoader(
      ObjectTemplate::kAssetKind, [&context, loading](AssetLibrary& library, const std::string& fullPath) {
        // Messages name the file as the level data wrote it, which the library puts first.
        std::string shown = fullPath;
        // With root "content", "content/props/box.json" is shown as "props/box.json"; a path
        // outside the root is shown in full.
        if (const std::string prefix = library.root() + "/"; shown.rfind(prefix, 0) == 0)
          shown = shown.substr(prefix.size());
        // If A needs B and B needs A, the second request for A finds it in the set and fails,
        // where it would otherwise recurse without end. The entry stays, because the outer load of
        // A removes it.
        if (!loading->insert(fullPath).second)
          return AssetLoadResult{nullptr, shown + ": the template needs itself (through its fields or templates)"};
        SceneFileReader reader(projectSettingsOf(context), library);
        JsonReadResult doc = readJsonFile(fullPath, file_caps::kScene);
        ObjectTrees trees;
        // A read error starts with the full path; cutting off that many characters leaves ": ..."
        // to follow the short name.
        if (doc.ok())
          trees = reader.readTemplate(doc.value, shown);
        else
          trees.error = shown + doc.error.substr(fullPath.size());
        // Removed before the result is checked, so a template that failed to read is not taken for
        // a cycle next time.
        loading->erase(fullPath);
        if (!trees.ok()) return AssetLoadResult{nullptr, trees.error};
        auto tpl = std::make_shared<ObjectTemplate>();
        // A successful readTemplate gives exactly one root, so front is valid here.
        tpl->root = std::move(trees.roots.front());
        return AssetLoadResult{std::shared_ptr<const void>(std::move(tpl)), {}};
      });
}

}  // namespace dl
