/*
 * Duplicates an object tree in two passes. The first builds the new nodes and components and
 * records which original became which copy; the second goes over the copied components and
 * redirects their reflected references through that record. Redirecting waits for the whole tree,
 * because a field may point at an object that is copied later.
 */
#include "engine/core/object_copy.h"

#include <map>

#include "engine/core/type_registry.h"

namespace dl {

namespace {

struct CopyMap {
  std::map<const SceneObject*, SceneObject*> objects;
  std::map<const Component*, Component*> components;
  std::vector<Component*> copies;  // in copy order, for a deterministic walk
};

std::unique_ptr<SceneObject> copyNode(const SceneObject& src, CopyMap& map) {
  auto out = std::make_unique<SceneObject>(src.name());
  map.objects[&src] = out.get();
  out->setTag(src.tag());
  out->setLayer(src.layer());
  out->setActive(src.activeSelf());
  out->setLocalPosition(src.localPosition());
  out->setLocalRotation(src.localRotation());
  out->setLocalScale(src.localScale());
  for (const auto& c : src.components()) {
    std::unique_ptr<Component> copy = c->clone();
    if (!copy) continue;  // a type without a copy constructor is not copied
    // Recorded before the move below empties `copy`; the component keeps its address when the tree
    // takes ownership.
    map.components[c.get()] = copy.get();
    map.copies.push_back(copy.get());
    out->addComponent(std::move(copy));
  }
  for (const auto& child : src.children()) out->addChild(copyNode(*child, map));
  return out;
}

// `changed` is only ever set, so the caller starts it at false. Lists are rebuilt element by
// element: {inside, outside} becomes {copy of inside, outside}, with `changed` true.
FieldValue remapValue(const FieldValue& v, const CopyMap& map, bool& changed) {
  if (auto p = v.as<SceneObject*>()) {
    if (auto it = map.objects.find(*p); it != map.objects.end()) {
      changed = true;
      return FieldValue(it->second);
    }
  } else if (auto c = v.as<Component*>()) {
    if (auto it = map.components.find(*c); it != map.components.end()) {
      changed = true;
      return FieldValue(it->second);
    }
  } else if (auto list = v.as<FieldList>()) {
    FieldList out;
    out.reserve(list->size());
    for (const auto& e : *list) out.push_back(remapValue(e, map, changed));
    return FieldValue(std::move(out));
  }
  return v;
}

bool holdsReferences(const FieldType& t) {
  if (t.kind == FieldKind::Object || t.kind == FieldKind::Component) return true;
  return t.kind == FieldKind::List && t.element && holdsReferences(*t.element);
}

}  // namespace

std::unique_ptr<SceneObject> copyObjectTree(const SceneObject& source) {
  CopyMap map;
  auto root = copyNode(source, map);
  for (Component* copy : map.copies) {
    const TypeInfo* info = copy->typeInfo();
    if (!info) continue;
    for (const FieldInfo& f : info->fields) {
      if (!holdsReferences(f.type)) continue;
      bool changed = false;
      FieldValue remapped = remapValue(f.get(*copy), map, changed);
      // A field with nothing redirected is not written, so its setter does not run.
      if (changed) f.set(*copy, remapped);
    }
  }
  return root;
}

}  // namespace dl
