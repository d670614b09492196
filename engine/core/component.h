// Component: a part attached to a scene object. Engine parts (sprites, bodies, sources)
// and the game's behaviours are components.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/tracked.h"

namespace dl {

class SceneObject;
class Scene;
struct TypeInfo;

class Component : public Tracked {
 public:
  Component() = default;
  // A copy is detached: same settings, no object, no running state.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }
  // The scene the object is in, or null while it is detached (a template).
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // In a running scene, on an active object, and enabled.
  bool live() const { return live_; }

  // The reflected description of this component's type, or null if it was never registered.
  const TypeInfo* typeInfo() const;
  // A deep copy through the copy constructor of the component's own type.
  std::unique_ptr<Component> clone() const { return cloner_ ? cloner_(*this) : nullptr; }

  // Makes a T with the copy support that clone() needs.
  template <class T, class... A>
  static std::unique_ptr<T> make(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    if constexpr (std::is_copy_constructible_v<T>)
      c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
        auto copy = std::make_unique<T>(static_cast<const T&>(src));
        copy->cloner_ = src.cloner_;
        return copy;
      };
    return c;
  }

 protected:
  // Engine hooks. onLiveChanged follows live(): the component joins or leaves the
  // running scene (register with a physics world, start a sound on wake...).
  virtual void onAttached() {}
  virtual void onLiveChanged(bool /*live*/) {}
  // Just before the component is deleted with its object or its scene.
  virtual void onRemoved() {}

 public:
  // This component as a behaviour, or null: what dynamic_cast<Behaviour*> answers, for
  // the paths that ask it of every component of an object many times a frame.
  virtual class Behaviour* asBehaviour() { return nullptr; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Behaviour;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  CloneFn cloner_ = nullptr;
};

}  // namespace dl
