/*
 * Works out how strongly a light reaches a point. The emitter overload gathers shape, position and
 * inverse transform from the scene and hands them to the other, which tests radius and cone before
 * computing the fades.
 */
#include "engine/render/light_reach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/light_emitter.h"

namespace dl {

float angleFromUp(Vec2 p) {
  const double length = std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
  // Too close to the origin to have a direction; this also avoids dividing by zero.
  if (length < 1e-15) return 0;
  // Rounding could push the ratio just past 1, where acos gives NaN.
  const double c = std::clamp(static_cast<double>(p.y) / length, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 57.29578);
}

LightReach lightReach(const LightShape& s, Vec3 lightPosition, const Mat4& worldToLight, Vec3 point) {
  LightReach r;
  r.distance = Vec3::distance(point, lightPosition);
  r.coneAngle = angleFromUp(worldToLight.transformPoint(point).xy());
  const float halfOuter = s.outerConeAngle * 0.5f;
  r.inside = r.distance <= s.outerRadius && r.coneAngle <= halfOuter;
  // An outside point still reports its distance and angle; attenuation and strength stay 0.
  if (!r.inside) return r;
  // The same fades as the sprite shader: full inside the inner radius and the inner cone,
  // down to 0 at the outer radius and the cone's edge.
  float radial = 1;
  // With radii 1 and 5, falloff 2 and distance 3, this gives (2 / 4)^2 = 0.25. The floor on the
  // exponent keeps the result 0 at the outer radius even for falloff 0.
  if (r.distance > s.innerRadius && s.outerRadius > s.innerRadius)
    radial = std::pow(std::clamp((s.outerRadius - r.distance) / (s.outerRadius - s.innerRadius), 0.0f, 1.0f),
                      std::max(s.falloff, 0.01f));
  float angular = 1;
  // An inner cone wider than the outer one is cut to it, which leaves a hard edge. With full
  // angles 90 and 30, a point at 30 degrees gets (45 - 30) / (45 - 15) = 0.5.
  const float halfInner = std::min(s.innerConeAngle * 0.5f, halfOuter);
  if (halfOuter < 180 && r.coneAngle > halfInner)
    angular = halfOuter > halfInner ? std::clamp((halfOuter - r.coneAngle) / (halfOuter - halfInner), 0.0f, 1.0f) : 1;
  r.attenuation = radial * angular;
  r.strength = r.attenuation * s.intensity;
  return r;
}

LightReach lightReach(const LightEmitter& light, Vec3 point) {
  const SceneObject& o = light.object();
  return lightReach(light.shape(), o.position(), o.worldToLocal(), point);
}

}  // namespace dl
