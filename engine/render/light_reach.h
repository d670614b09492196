// Whether and how strongly a 2D light reaches a world point. The renderer's shader does
// exactly these sums, and the game's light detection asks the same question, so what the
// player sees lit is what the game counts as lit.
//
// A point is inside when both hold (both limits inclusive):
//   - its straight-line distance (x, y and z) to the light's position is at most the
//     outer radius, whatever the light's scale;
//   - in the light's own frame (inverse of position, rotation and scale), the angle
//     between the point's (x, y) and the light's up axis (0, 1) is at most half the outer
//     cone angle (0 for a point at the light's position).
#pragma once

#include "engine/core/math.h"

namespace dl {

class LightEmitter;

struct LightShape {
  float intensity = 1;
  float outerRadius = 5;
  float innerRadius = 0;
  float outerConeAngle = 360;
  float innerConeAngle = 360;
  float falloff = 1;
};

struct LightReach {
  bool inside = false;
  float distance = 0;
  float coneAngle = 0;    // degrees from the light's up axis
  float attenuation = 0;  // 0..1 of radius and cone fades (0 outside)
  float strength = 0;     // attenuation times intensity
};

// The angle in degrees between a point of the light's frame and its up axis.
float angleFromUp(Vec2 localPoint);
LightReach lightReach(const LightShape& shape, Vec3 lightPosition, const Mat4& worldToLight, Vec3 point);
// For a light in a scene, at its object's current placement.
LightReach lightReach(const LightEmitter& light, Vec3 point);

}  // namespace dl
