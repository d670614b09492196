// A 2D light: a point light shines all round; a spot light shines in a cone around its
// object's +y axis. Light ends at `outerRadius` (world units), is full inside
// `innerRadius`, and fades between with the `falloff` exponent; the cone's full angle is
// `outerConeAngle`, full strength within `innerConeAngle`. Blocked by light blockers when
// `castShadows` is set.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/light_reach.h"

namespace dl {

enum class LightKind { Point, Spot };

class LightEmitter : public Component {
 public:
  LightKind kind = LightKind::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float outerRadius = 5;
  float innerRadius = 0;
  float outerConeAngle = 360;  // full angle, degrees; spot lights only
  float innerConeAngle = 0;
  float falloff = 1;
  bool castShadows = true;

  // The shape the shader and the light rules use (a point light as a 360 degree cone).
  LightShape shape() const;

  static void describe(TypeBuilder<LightEmitter>& t);

 protected:
  void onLiveChanged(bool live) override;
};

}  // namespace dl
