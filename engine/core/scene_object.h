// SceneObject: a named node of a scene with a tag, a layer, an active flag, a placement,
// ordered children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace dl {

class Scene;

class SceneObject : public Tracked {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  // Layers are 0 to 31; anything else is refused and keeps the old layer.
  bool setLayer(int layer);

  // Own flag, and whether the object and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInScene() const { return activeSelf_ && (!parent_ || parent_->activeInScene()); }
  void setActive(bool active);

  // --- hierarchy ---
  SceneObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t i) const { return *children_[i]; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A descendant by relative path such as "Hands/Left"; null when missing.
  SceneObject* findChild(std::string_view path) const;
  // "Root/Child/Grandchild" from the top of the tree.
  std::string path() const;
  bool isDescendantOf(const SceneObject& other) const;
  // Moves this object under `parent` (null: to the top of its scene), keeping its world
  // placement unless told otherwise. Refused (false) for a cycle or across scenes.
  bool setParent(SceneObject* parent, bool keepWorld = true);
  // Takes ownership of a detached tree and puts it last among the children.
  SceneObject& addChild(std::unique_ptr<SceneObject> child);
  // Gives up a child (detaching it from any scene); the caller owns it.
  std::unique_ptr<SceneObject> releaseChild(SceneObject& child);

  // --- placement ---
  // World values are cached and recomputed only after this object or a parent moved, with
  // the same arithmetic as from scratch, so a cached value is bit for bit the fresh one.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    invalidateWorld();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    invalidateWorld();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidateWorld();
  }
  Vec3 localEuler() const { return localRotation_.euler(); }
  void setLocalEuler(Vec3 degrees) {
    localRotation_ = Quat::fromEuler(degrees);
    invalidateWorld();
  }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat r);
  Vec3 euler() const { return rotation().euler(); }
  void setEuler(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  // The scale as seen in the world (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }

  // --- components ---
  template <class T, class... A>
  T& add(A&&... args) {
    auto c = Component::make<T>(std::forward<A>(args)...);
    T& ref = *c;
    addComponent(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first component of type T on this object.
  template <class T>
  T* find() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object, then its descendants depth first; inactive objects are skipped
  // unless asked for.
  template <class T>
  T* findInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene() && scene_) return nullptr;
    if (T* t = find<T>()) return t;
    for (const auto& ch : children_)
      if (!includeInactive && !ch->activeSelf())
        continue;
      else if (T* t = ch->findInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object, then its parents upwards.
  template <class T>
  T* findInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->find<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  void setSceneRecursive(Scene* scene);
  // Marks the cached world values of this object and its descendants stale. A stale
  // object's descendants are always stale too, so the walk stops at one.
  void invalidateWorld();

  static constexpr std::uint8_t kMatrixStale = 1;
  static constexpr std::uint8_t kRotationStale = 2;
  static constexpr std::uint8_t kScaleStale = 4;
  static constexpr std::uint8_t kAllStale = kMatrixStale | kRotationStale | kScaleStale;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 worldMatrix_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable std::uint8_t stale_ = kAllStale;
};

}  // namespace dl
