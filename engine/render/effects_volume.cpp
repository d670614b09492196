/*
 * Exposes the profile's settings as flat, named fields of the component and reports the
 * component's live state to its scene's list of volumes. describe gives profileField a name and an
 * accessor for each setting, and profileField wraps the accessor in get, set and address
 * functions. These reach the profile through the component passed to them and hold no pointer to a
 * volume, so one description serves every instance.
 */
#include "engine/render/effects_volume.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

namespace {

// A reflected field stored inside the profile (member pointers cannot reach nested members).
template <class F>
void profileField(TypeBuilder<EffectsVolume>& t, std::string name, F& (*access)(EffectsProfile&)) {
  FieldInfo f;
  f.name = std::move(name);
  f.type = reflect_detail::typeOf<F>();
  f.get = [access](const Component& c) {
    // The accessor takes a mutable profile, so const is cast away to share one accessor between
    // reading and writing. The downcast is unchecked here and below: the component must be an
    // EffectsVolume.
    auto& v = const_cast<EffectsVolume&>(static_cast<const EffectsVolume&>(c));
    return reflect_detail::toValue(access(v.profile));
  };
  f.set = [access](Component& c, const FieldValue& value) {
    return reflect_detail::fromValue(access(static_cast<EffectsVolume&>(c).profile), value);
  };
  // The pointer leads straight into the component's profile, so it must not be used after the
  // component is gone.
  f.address = [access](Component& c) -> void* { return &access(static_cast<EffectsVolume&>(c).profile); };
  t.info().fields.push_back(std::move(f));
}

}  // namespace

void EffectsVolume::describe(TypeBuilder<EffectsVolume>& t) {
  using P = EffectsProfile;
  // The reference return type has to be spelled out: a lambda left to deduce it would return a
  // copy and no longer match the accessor type.
  profileField<bool>(
      t, "vignetteOn", +[](P& p) -> bool& { return p.vignette.on; });
  profileField<float>(
      t, "vignetteIntensity", +[](P& p) -> float& { return p.vignette.intensity; });
  profileField<float>(
      t, "vignetteSmoothness", +[](P& p) -> float& { return p.vignette.smoothness; });
  profileField<Color>(
      t, "vignetteColor", +[](P& p) -> Color& { return p.vignette.color; });
  profileField<bool>(
      t, "filmGrainOn", +[](P& p) -> bool& { return p.filmGrain.on; });
  profileField<float>(
      t, "filmGrainIntensity", +[](P& p) -> float& { return p.filmGrain.intensity; });
  profileField<bool>(
      t, "depthOfFieldOn", +[](P& p) -> bool& { return p.depthOfField.on; });
  profileField<float>(
      t, "depthOfFieldFocusDistance", +[](P& p) -> float& { return p.depthOfField.focusDistance; });
  profileField<bool>(
      t, "bloomOn", +[](P& p) -> bool& { return p.bloom.on; });
  profileField<float>(
      t, "bloomIntensity", +[](P& p) -> float& { return p.bloom.intensity; });
  profileField<float>(
      t, "bloomThreshold", +[](P& p) -> float& { return p.bloom.threshold; });
  profileField<bool>(
      t, "colorAdjustmentsOn", +[](P& p) -> bool& { return p.colorAdjustments.on; });
  // This name and exposure lack the prefix of their group, so a lookup has to use them bare.
  profileField<float>(
      t, "saturation", +[](P& p) -> float& { return p.colorAdjustments.saturation; });
  profileField<float>(
      t, "exposure", +[](P& p) -> float& { return p.colorAdjustments.exposure; });
  profileField<bool>(
      t, "motionBlurOn", +[](P& p) -> bool& { return p.motionBlur.on; });
  profileField<float>(
      t, "motionBlurIntensity", +[](P& p) -> float& { return p.motionBlur.intensity; });
  profileField<bool>(
      t, "lensDistortionOn", +[](P& p) -> bool& { return p.lensDistortion.on; });
  profileField<float>(
      t, "lensDistortionIntensity", +[](P& p) -> float& { return p.lensDistortion.intensity; });
  profileField<bool>(
      t, "chromaticAberrationOn", +[](P& p) -> bool& { return p.chromaticAberration.on; });
  profileField<float>(
      t, "chromaticAberrationIntensity", +[](P& p) -> float& { return p.chromaticAberration.intensity; });
}

void EffectsVolume::onLiveChanged(bool live) {
  RenderRegistry::track(RenderRegistry::of(*scene()).volumes, this, live);
}

}  // namespace dl
