// Holds the scene's screen-effects profile. The first live volume of a scene is the one
// the renderer applies.
#pragma once

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/effects_profile.h"

namespace dl {

class EffectsVolume : public Component {
 public:
  EffectsProfile profile;

  // Fields are flat: "vignetteOn", "vignetteIntensity", "depthOfFieldFocusDistance"...
  static void describe(TypeBuilder<EffectsVolume>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
