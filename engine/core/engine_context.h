// The few engine-wide services a running game shares across scenes: time, the random
// generator, the debug log, the asset library and services of other subsystems.
#pragma once

#include <functional>
#include <map>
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
  template <class T>
  T& provide(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
    return ref;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Runs on every new scene before its objects arrive, in the order added: this is how
  // subsystems put their per-scene systems (a physics world, a tween runner) in place.
  void addSceneSetup(std::function<void(Scene&)> setup) { sceneSetups_.push_back(std::move(setup)); }
  void prepareScene(Scene& scene) const {
    for (const auto& s : sceneSetups_) s(scene);
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::function<void(Scene&)>> sceneSetups_;
};

}  // namespace dl
