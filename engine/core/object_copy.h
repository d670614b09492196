// Deep copies of object trees (templates and live objects alike).
#pragma once

#include <memory>

#include "engine/core/scene_object.h"

namespace dl {

// Copies names, tags, layers, active flags, placements, components and children. Reflected
// reference fields that point inside the copied tree are pointed at the matching copies;
// references to anything outside stay as they are.
std::unique_ptr<SceneObject> copyObjectTree(const SceneObject& source);

// A stored object tree that level data instantiates (a creature, a close-up).
struct ObjectTemplate {
  static constexpr const char* kAssetKind = "template";
  std::unique_ptr<SceneObject> root;
};

}  // namespace dl
