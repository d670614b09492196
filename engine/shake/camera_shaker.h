// The camera's shaker: a component on the camera's object that plays noise shakes.
// Overlapping shakes add up. Each frame the sum is applied as an offset to the object's
// local position and rotation, and taken off again at the start of the next frame, so
// everything else (behaviours, tweens) sees and moves the rest pose; once every shake has
// ended the object is exactly at rest. Shakes run on scaled time.
//
//   shaker->shake(params, maxAmplitude);                  // envelope-driven, ends by itself
//   auto id = shaker->shake(params, 1, sourcePos, true);  // strength set by hand
//   shaker->setManualStrength(id, 0.5f); ... shaker->stop(id);
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/shake/shake_params.h"

namespace dl {

using ShakeId = std::uint64_t;  // 0 is no shake

class CameraShaker : public Component {
 public:
  static constexpr std::size_t kMaxLayers = 4;

  // Seed of this shaker's noise; each new shake draws its own from it.
  std::int32_t seed = 1;

  CameraShaker() = default;
  // A copy has the settings and no running shakes.
  CameraShaker(const CameraShaker& other) : Component(other), seed(other.seed) {}

  static void describe(TypeBuilder<CameraShaker>& t) { t.field("seed", &CameraShaker::seed); }

  // Starts a shake whose strength peaks at `maxAmplitude`. With a source position the
  // strength falls off with the distance from the camera. A manual shake ignores its
  // envelope: its strength is what setManualStrength last gave (0 at first), and it runs
  // until stopped.
  ShakeId shake(const ShakeParams& params, float maxAmplitude = 1, std::optional<Vec3> source = {},
                bool manualStrength = false);
  void setManualStrength(ShakeId id, float strength);
  void stop(ShakeId id);
  void stopAll() { shakes_.clear(); }
  std::size_t activeShakes() const { return shakes_.size(); }
  std::size_t storageCapacity() const { return shakes_.capacity(); }
  Vec3 positionOffset() const { return positionOffset_; }
  Vec3 rotationOffset() const { return rotationOffset_; }

  // Called by the scene's shake system: before the frame's updates, and at its end.
  // `scale` multiplies the whole offset (the context's shake scale); at 0 the object
  // stays exactly at rest.
  void takeOffOffset();
  void advanceAndApply(float seconds, float scale = 1);

 protected:
  void onLiveChanged(bool live) override;
  void onRemoved() override { takeOffOffset(); }

 private:
  struct Running {
    ShakeId id = 0;
    std::uint32_t noiseSeed = 0;
    float time = 0;
    float amplitude = 1;  // strength x maximum amplitude
    float manualStrength = 0;
    bool manual = false;
    bool hasSource = false;
    Vec3 source;
    float innerRadius = 0, outerRadius = 0;
    Vec3 positionInfluence, rotationInfluence;
    std::array<ShakeNoiseLayer, kMaxLayers> layers{};
    std::uint32_t layerCount = 0;
    ShakeEnvelope envelope;
  };
  static float attenuation(const Running& s, Vec3 cameraWorld);

  std::vector<Running> shakes_;
  ShakeId nextId_ = 1;
  std::uint32_t drawn_ = 0;
  Vec3 positionOffset_;
  Vec3 rotationOffset_;
  // The rest pose and what was written over it, while an offset is applied.
  bool applied_ = false;
  Vec3 restPosition_, writtenPosition_;
  Quat restRotation_, writtenRotation_;
};

}  // namespace dl
