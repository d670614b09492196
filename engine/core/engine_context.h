// The few engine-wide services a running game shares across scenes: time, the random
// generator, the debug log, the asset library and services of other subsystems.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace dl {

class Scene;

class EngineContext {
 public:
  Clock clock;
  Random random;
  Log log;
  AssetLibrary assets;

  // Services of other subsystems (an audio device, the input devices, the settings
  // store), one per type, owned here.
  // Providing a type again replaces the earlier service.
  template <class T>
  T& provide(std::unique_ptr<T> service) {
    T& ref = *service;
    const std::type_index key = typeid(T);
    std::erase_if(services_, [&](const Entry& e) { return e.type == key; });
    services_.push_back({key, std::shared_ptr<void>(std::move(service))});
    return ref;
  }
  template <class T>
  T* service() const {
    const std::type_index key = typeid(T);
    for (const auto& e : services_)
      if (e.type == key) return static_cast<T*>(e.instance.get());
    return nullptr;
  }

  EngineContext() = default;
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;
  // Services end in the reverse of the order they were provided, so a later one (a scene
  // manager whose scene holds sound sources) goes before what it uses (the audio device).
  ~EngineContext() {
    while (!services_.empty()) services_.pop_back();
  }

  // Runs on every new scene before its objects arrive, in the order added: this is how
  // subsystems put their per-scene systems (a physics world, a tween runner) in place.
  void addSceneSetup(std::function<void(Scene&)> setup) { sceneSetups_.push_back(std::move(setup)); }
  void prepareScene(Scene& scene) const {
    for (const auto& s : sceneSetups_) s(scene);
  }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> instance;
  };
  std::vector<Entry> services_;
  std::vector<std::function<void(Scene&)>> sceneSetups_;
};

}  // namespace dl
