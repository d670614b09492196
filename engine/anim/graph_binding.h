// An animation graph's tracks and events resolved against one object tree: which
// component (or placement) each track writes, which components each event calls.
// Resolved once when a state machine first runs, so frames only sample and write.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace dl {

class GraphBinding {
 public:
  struct Track {
    const PropertyTrack* track = nullptr;
    Handle<SceneObject> object;   // placement tracks
    Handle<Component> component;  // field tracks
  };
  struct Receiver {
    Handle<Component> component;
    const MethodInfo* method = nullptr;
  };
  struct Clip {
    std::vector<Track> tracks;                  // only those that found their target
    std::vector<std::vector<Receiver>> events;  // per event of the clip
  };

  // Resolves every clip of `graph` against `root`; each track or event that finds
  // nothing is reported (once, here) with the file, the clip and the name it looked for.
  void bind(const AnimationGraph& graph, SceneObject& root, const std::function<void(const std::string&)>& report);

  const Clip& clip(int index) const { return clips_[static_cast<std::size_t>(index)]; }

  // Writes the track's value at clip time t to its target (skipped if the target is gone).
  static void write(const Track& bound, double t);

 private:
  std::vector<Clip> clips_;
};

}  // namespace dl
