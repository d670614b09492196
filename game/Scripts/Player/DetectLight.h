// DetectLight: decides every frame whether the player stands in light, and says so
// through `isInLight` and the LightDetectionResult event.
//
// A light counts when the player is inside the lit cone of a LightEmitter whose collider
// lies on `lightLayer` and overlaps the detection circle, or while the flashlight is on.
// Reports per frame: the previous frame's in-light flag first (if it was set), then the
// result of this frame's detection unless a scene light was found, whose report comes
// with the next frame. So a subscriber hears one report per frame in a lamp or in the
// dark, and two while the flashlight is on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/layer_mask.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class DetectLight : public dl::Behaviour {
 public:
  struct LightDetectionResultArgs {
    bool isInLight = false;
    // Carries a layer number (0 to 31) in its bits, not a one-bit set: the layer of the
    // light's object. 0 in reports the detection makes itself (darkness, flashlight).
    dl::LayerMask lightLayer;
  };

  bool isInLight = false;
  dl::LayerMask lightLayer;
  float detectionRadius = 0;
  // Written by the flashlight; while set the player is in light without any query.
  bool isFlashLightOn = false;
  dl::Event<LightDetectionResultArgs> LightDetectionResult;

  void onFrame() override;
  // One detection: the flashlight, else the overlap query and the lights it found.
  void FindLightSources();

  const std::vector<dl::Handle<dl::Collider>>& lightSourcesCollider() const { return _lightSourcesCollider; }
  dl::LayerMask currLightsLayer() const { return _currLightsLayer; }

  static void describe(dl::TypeBuilder<DetectLight>& t);

 private:
  void report(bool inLight, dl::LayerMask layer);
  // Whether the light on this collider's object is on and contains the player.
  bool lightsPlayer(const dl::Collider& collider, dl::Vec3 playerPosition);

  std::vector<dl::Handle<dl::Collider>> _lightSourcesCollider;
  std::vector<dl::Collider*> _hits;  // the query's answer, kept to spare an allocation each frame
  dl::LayerMask _currLightsLayer;
  // Objects already reported for a collider without a light (one log line each).
  std::vector<std::string> _reportedWithoutLight;
};

}  // namespace game
