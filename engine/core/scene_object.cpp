/*
 * Keeps a tree of objects in which parents own their children, and works out world placement from
 * local values on demand. Setters store local values and mark the cached world values stale down
 * the tree; getters climb to the parent, refill what is stale and clear that one bit. Adding or
 * moving a child refreshes the scene only once the object sits in its new place.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace dl {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) return false;
  layer_ = layer;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) scene_->refreshTree(*this);
}

// Takes one path part per turn: "Hands/Left" looks for Hands here, then for Left below it. Among
// children of the same name the first wins, and the search does not go back to try the next. An
// empty path gives null, not this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void SceneObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

// A cached value is refilled only after its parent's, so a fully stale object has no descendant
// with a fresh value and stopping there misses nothing. With even one fresh value the walk must go
// on.
void SceneObject::invalidateWorld() {
  if (stale_ == kAllStale) return;
  stale_ = kAllStale;
  for (auto& c : children_) c->invalidateWorld();
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
  SceneObject& ref = *child;
  child->parent_ = this;
  child->invalidateWorld();
  child->setSceneRecursive(scene_);
  children_.push_back(std::move(child));
  if (scene_) scene_->refreshTree(ref);
  return ref;
}

std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Moved out of its slot first, since erasing a slot that still owned the child would destroy it.
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  if (scene_) scene_->noteShapeChange();
  out->parent_ = nullptr;
  out->invalidateWorld();
  return out;
}

bool SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return true;
  // isDescendantOf leaves the object itself out, hence the separate test for it.
  if (parent && (parent == this || parent->isDescendantOf(*this))) return false;
  if (parent && parent->scene_ != scene_) return false;
  if (!parent && !scene_) return false;  // a detached top has no owner to move to

  // Read while the old parent is still linked; after the move these would give other values.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  std::unique_ptr<SceneObject> self;
  if (parent_) {
    self = parent_->releaseChild(*this);
  } else {
    self = scene_->releaseRoot(*this);
    if (!self) return false;
  }
  // Until the push below, self is the sole owner of this object, so returning early here would
  // destroy it.
  parent_ = parent;
  invalidateWorld();
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3; under 0 no local scale could give 6,
    // so 6 is stored as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
    invalidateWorld();
  }
  if (scene_) scene_->refreshTree(*this);
  return true;
}

const Mat4& SceneObject::localToWorld() const {
  if (stale_ & kMatrixStale) {
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
    stale_ &= static_cast<std::uint8_t>(~kMatrixStale);
  }
  return worldMatrix_;
}

Vec3 SceneObject::position() const {
  return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(p) : p;
  invalidateWorld();
}

Quat SceneObject::rotation() const {
  if (stale_ & kRotationStale) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    stale_ &= static_cast<std::uint8_t>(~kRotationStale);
  }
  return worldRotation_;
}

void SceneObject::setRotation(Quat r) {
  // Solves parent * local = r for local, the reverse of what rotation() computes.
  localRotation_ = (parent_ ? parent_->rotation().inverse() * r : r).normalized();
  invalidateWorld();
}

Vec3 SceneObject::lossyScale() const {
  if (stale_ & kScaleStale) {
    worldScale_ = parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
    stale_ &= static_cast<std::uint8_t>(~kScaleStale);
  }
  return worldScale_;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner is set before onAttached, so the hook runs with it in place.
  component->owner_ = this;
  components_.push_back(std::move(component));
  ref.onAttached();
  if (scene_) scene_->refresh(ref);
  return ref;
}

}  // namespace dl
