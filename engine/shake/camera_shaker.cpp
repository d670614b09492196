/*
 * Turns each shake request into a self-contained record, then once a frame adds up all records
 * into one position and one rotation offset. A record's share is its envelope or manual strength,
 * times its amplitude, its distance falloff and the global scale, applied to six noise channels.
 * The frame must start with the offset taken off and end with it applied, because the pose found
 * at that point is taken as the rest pose.
 */
#include "engine/shake/camera_shaker.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/shake/shake_noise.h"
#include "engine/shake/shake_system.h"

namespace dl {

float ShakeEnvelope::at(float t) const {
  auto smooth = [](float x) {
    x = clamp01(x);
    return x * x * (3 - 2 * x);
  };
  if (t < 0) return 0;
  // With the defaults (attack 0.1, sustain 0, decay 0.4), t = 0.3 lies 0.2 into the decay,
  // halfway, and gives about 0.5. A phase of length 0 fails its comparison, so nothing is divided
  // by zero.
  if (t < attack) return smooth(t / attack);
  t -= attack;
  if (t < sustain) return 1;
  t -= sustain;
  if (t < decay) return 1 - smooth(t / decay);
  return 0;
}

ShakeId CameraShaker::shake(const ShakeParams& params, float maxAmplitude, std::optional<Vec3> source,
                            bool manualStrength) {
  Running s;
  s.id = nextId_++;
  // The running count gives each shake its own noise, while the same seed and the same order of
  // calls repeat the same shakes.
  s.noiseSeed = mixBits(static_cast<std::uint32_t>(seed) * 0x9e3779b9u + drawn_++);
  s.amplitude = params.strength * maxAmplitude;
  s.manual = manualStrength;
  s.hasSource = source.has_value();
  if (source) s.source = *source;
  s.innerRadius = params.innerRadius;
  s.outerRadius = params.outerRadius;
  s.positionInfluence = params.positionInfluence;
  s.rotationInfluence = params.rotationInfluence;
  s.envelope = params.envelope;
  s.layerCount = static_cast<std::uint32_t>(std::min(params.layers.size(), kMaxLayers));
  std::copy_n(params.layers.begin(), s.layerCount, s.layers.begin());
  if (params.layers.size() > kMaxLayers && attached() && object().scene())
    object().scene()->context().log.write("CameraShaker on " + object().path() + ": a shake has " +
                                          std::to_string(params.layers.size()) + " noise layers, only the first " +
                                          std::to_string(kMaxLayers) + " are used");
  shakes_.push_back(s);
  return s.id;
}

void CameraShaker::setManualStrength(ShakeId id, float strength) {
  for (Running& s : shakes_)
    if (s.id == id && s.manual) s.manualStrength = strength;
}

void CameraShaker::stop(ShakeId id) {
  std::erase_if(shakes_, [id](const Running& s) { return s.id == id; });
}

float CameraShaker::attenuation(const Running& s, Vec3 cameraWorld) {
  if (!s.hasSource) return 1;
  const float d = Vec3::distance(cameraWorld, s.source);
  if (d <= s.innerRadius) return 1;
  // Equal or reversed radii make a hard edge at innerRadius and never reach the division. With
  // radii 5 and 20, a distance of 11 gives 1 - 6/15 = 0.6.
  if (s.outerRadius <= s.innerRadius || d >= s.outerRadius) return 0;
  return 1 - (d - s.innerRadius) / (s.outerRadius - s.innerRadius);
}

void CameraShaker::takeOffOffset() {
  if (!applied_ || !attached()) return;
  applied_ = false;
  SceneObject& o = object();
  // Restore the exact rest pose unless someone else has placed the object since.
  if (o.localPosition() == writtenPosition_) o.setLocalPosition(restPosition_);
  if (o.localRotation() == writtenRotation_) o.setLocalRotation(restRotation_);
}

void CameraShaker::advanceAndApply(float seconds, float scale) {
  takeOffOffset();  // normally done at the start of the frame already
  positionOffset_ = {};
  rotationOffset_ = {};
  if (shakes_.empty() || !attached()) return;
  SceneObject& o = object();
  restPosition_ = o.localPosition();
  restRotation_ = o.localRotation();
  // Measured before the offset goes on, so the shake does not alter its own distance falloff.
  const Vec3 restWorld = o.position();

  std::size_t i = 0;
  while (i < shakes_.size()) {
    Running& s = shakes_[i];
    s.time += seconds;
    if (!s.manual && s.time >= s.envelope.length()) {
      // The last record moves into this slot and i stays put, so the moved record still gets its
      // turn this frame.
      s = shakes_.back();  // the sum does not depend on the order
      shakes_.pop_back();
      continue;
    }
    ++i;
    const float envelope = s.manual ? s.manualStrength : s.envelope.at(s.time);
    const float weight = envelope * s.amplitude * attenuation(s, restWorld) * scale;
    if (weight == 0) continue;
    float channel[6] = {};
    for (std::uint32_t l = 0; l < s.layerCount; ++l) {
      const float x = s.time * s.layers[l].frequency;
      // Channels 0 to 2 drive position and 3 to 5 rotation. The seed shifts with channel and layer
      // so that the axes do not move in step.
      for (std::uint32_t c = 0; c < 6; ++c)
        channel[c] += s.layers[l].amplitude * gradientNoise(s.noiseSeed + c * 0x632be5abu + l * 0x85157af5u, x);
    }
    positionOffset_ += Vec3::scale(s.positionInfluence, {channel[0], channel[1], channel[2]}) * weight;
    rotationOffset_ += Vec3::scale(s.rotationInfluence, {channel[3], channel[4], channel[5]}) * weight;
  }
  // Leaves applied_ false and the object unwritten, so there is nothing to take off next frame.
  if (positionOffset_ == Vec3{} && rotationOffset_ == Vec3{}) return;
  writtenPosition_ = restPosition_ + positionOffset_;
  o.setLocalPosition(writtenPosition_);
  o.setLocalRotation(restRotation_ * Quat::fromEuler(rotationOffset_));
  writtenRotation_ = o.localRotation();  // as stored (normalised)
  applied_ = true;
}

void CameraShaker::onLiveChanged(bool live) {
  Scene* s = scene();
  if (!s) return;
  if (live) {
    shakes(*s).add(*this);
  } else {
    // The rest pose comes back before the shaker leaves the system that calls it each frame.
    // Running shakes are dropped and do not resume when it goes live again.
    takeOffOffset();
    shakes_.clear();
    shakes(*s).remove(*this);
  }
}

}  // namespace dl
