// A scene's global light: the level every lit sprite gets before any 2D light adds to it
// (very dark unless set), and the layers whose sprites are never lit (glowing eyes,
// screens). Put one on any object of the scene; without one the defaults hold.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class SceneLighting : public Component {
 public:
  static constexpr float kDefaultLevel = 0.03f;

  float globalLevel = kDefaultLevel;
  Color globalColor{1, 1, 1, 1};
  LayerMask unlitLayers;

  static void describe(TypeBuilder<SceneLighting>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
