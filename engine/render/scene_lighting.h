// A scene's global light: the level every lit sprite gets before any 2D light adds to it
// (very dark unless set), and the layers whose sprites are never lit (glowing eyes,
// screens). `lightSpread` lets every light's glow run past its outer radius (1: it ends
// there; 1.4: a faint tail out to 1.4 radii), so lamps reach the floor beneath them and
// edges fade softly, while what counts as lit (lightReach, the light detection) keeps the
// radius. Put one on any object of the scene; without one the defaults hold.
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
  float lightSpread = 1;

  static void describe(TypeBuilder<SceneLighting>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
