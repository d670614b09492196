/*
 * Condenses a light's settings into the LightShape that the reach sums work on, and enters the
 * light in its scene's render registry while it is live.
 */
#include "engine/render/light_emitter.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

LightShape LightEmitter::shape() const {
  LightShape s;
  s.intensity = intensity;
  s.outerRadius = outerRadius;
  s.innerRadius = innerRadius;
  // A point light ignores its stored cone angles. With 360 the half angle is 180, which every
  // direction is within, and lightReach then skips the cone fade.
  s.outerConeAngle = kind == LightKind::Point ? 360 : outerConeAngle;
  s.innerConeAngle = kind == LightKind::Point ? 360 : innerConeAngle;
  s.falloff = falloff;
  return s;
}

void LightEmitter::describe(TypeBuilder<LightEmitter>& t) {
  t.field("kind", &LightEmitter::kind, {{"Point", 0}, {"Spot", 1}});
  t.field("color", &LightEmitter::color);
  t.field("intensity", &LightEmitter::intensity);
  t.field("outerRadius", &LightEmitter::outerRadius);
  t.field("innerRadius", &LightEmitter::innerRadius);
  t.field("outerConeAngle", &LightEmitter::outerConeAngle);
  t.field("innerConeAngle", &LightEmitter::innerConeAngle);
  t.field("falloff", &LightEmitter::falloff);
  t.field("castShadows", &LightEmitter::castShadows);
}

void LightEmitter::onLiveChanged(bool live) { RenderRegistry::track(RenderRegistry::of(*scene()).lights, this, live); }

}  // namespace dl
