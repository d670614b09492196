// The drawing parts live in a scene, kept per scene as they join and leave it, so the
// renderer never walks the object tree. Also decides the active camera.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/scene_system.h"

namespace dl {

class Scene;
class ViewCamera;
class SpriteDrawer;
class LightEmitter;
class LightBlocker;
class LineDrawer;
class EffectsVolume;
class SceneLighting;

class RenderRegistry : public SceneSystem {
 public:
  // The scene's registry, made on first use.
  static RenderRegistry& of(Scene& scene);

  // The camera that draws: the one whose object became active most recently among those
  // still live. Switching cameras is activating one object and deactivating another.
  ViewCamera* activeCamera() const { return cameras.empty() ? nullptr : cameras.back(); }
  // The first live volume and lighting settings, or null.
  EffectsVolume* activeVolume() const { return volumes.empty() ? nullptr : volumes.front(); }
  SceneLighting* activeLighting() const { return lighting.empty() ? nullptr : lighting.front(); }

  // Sprites and lines in the order they joined (the draw order's last tie-break).
  std::vector<SpriteDrawer*> sprites;
  std::vector<LineDrawer*> lines;
  std::vector<LightEmitter*> lights;
  std::vector<LightBlocker*> blockers;
  std::vector<ViewCamera*> cameras;
  std::vector<EffectsVolume*> volumes;
  std::vector<SceneLighting*> lighting;

  template <class T>
  static void track(std::vector<T*>& list, T* item, bool live) {
    std::erase(list, item);
    if (live) list.push_back(item);
  }
};

}  // namespace dl
