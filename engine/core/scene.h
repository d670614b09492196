// Scene: owns a tree of scene objects, runs their behaviours' steps frame by frame, and
// defers destruction to the end of the frame.
//
// One frame (runFrame), in order:
//   1. pending creations (wake already ran; enable then creation for behaviours that
//      became live since the last frame)
//   2. systems' input phase (input notifications), then pending creations again
//   3. frame steps of live, created behaviours, in the order they were woken
//   4. zero or more fixed steps: behaviours' fixed steps, systems' simulation, then the
//      systems' deliveries (trigger notifications)
//   5. systems' pointer phase
//   6. systems' advance phase (tweens, animation, shakes), then routines
//   7. delayed and requested destruction; systems' end of frame
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine_context.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"

namespace dl {

class Behaviour;

class Scene {
 public:
  Scene(std::string name, EngineContext& context);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  EngineContext& context() const { return context_; }
  RoutineScheduler& routines() { return routines_; }

  // --- building ---
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Takes a detached tree into the scene, last among the roots or the parent's children.
  SceneObject& adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // A deep copy of `source` (components and children; references inside the copied tree
  // point into the copy), placed at a world position and rotation.
  SceneObject& spawn(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // A deep copy that keeps the source's local placement.
  SceneObject& spawn(const SceneObject& source, SceneObject* parent = nullptr);

  // Destroyed at the end of this frame, or once `delaySeconds` of game time have passed.
  void destroy(SceneObject& object, float delaySeconds = 0);
  void destroy(Component& component);
  // Whether the object is due to go, at the end of this frame or after its delay.
  bool destroyRequested(const SceneObject& object) const;

  // --- finding ---
  // By path from the top, "Level/Door".
  SceneObject* find(std::string_view path) const;
  // The first active object with the tag, in tree order.
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const {
    for (const auto& r : roots_)
      if (T* t = r->findInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAllComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
      auto part = r->findAllInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  // --- systems ---
  template <class T, class... A>
  T& addSystem(A&&... args) {
    auto s = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *s;
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- running ---
  // Wakes every behaviour of the active objects, then enables and creates each in turn.
  void start();
  bool started() const { return started_; }
  void runFrame();
  // Begins a frame on the clock and runs it (tests and simple loops).
  void tick(float realSeconds);

  // Called by objects and components when their state changes.
  void refreshTree(SceneObject& object);
  void refresh(Component& component);
  // Counts changes that can change what is live where: activation, enabling, components
  // and objects added, moved or taken out. Caches of the scene's shape compare it.
  std::uint64_t shapeChanges() const { return shapeChanges_; }
  void noteShapeChange() { ++shapeChanges_; }

 private:
  std::uint64_t shapeChanges_ = 0;
  friend class SceneObject;
  std::unique_ptr<SceneObject> releaseRoot(SceneObject& root);
  void wakeAndSchedule(Component& component, bool objectActive);
  void flushPendingCreations();
  void runDestruction();
  void destroyNow(SceneObject& object);
  void retire(SceneObject& object);
  void forEachComponent(SceneObject& root, bool behaviours, void (Scene::*fn)(Component&));

  std::string name_;
  EngineContext& context_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Handle<Behaviour>> pendingCreation_;
  struct DelayedDestroy {
    Handle<SceneObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<Handle<SceneObject>> doomed_;
  std::vector<Handle<Component>> doomedComponents_;
  bool started_ = false;
  bool tearingDown_ = false;
};

}  // namespace dl
