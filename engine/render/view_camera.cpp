#include "engine/render/view_camera.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

void ViewCamera::describe(TypeBuilder<ViewCamera>& t) {
  t.field("fieldOfView", &ViewCamera::fieldOfView);
  t.field("minAspect", &ViewCamera::minAspect);
  t.field("nearClip", &ViewCamera::nearClip);
  t.field("farClip", &ViewCamera::farClip);
  t.field("background", &ViewCamera::background);
}

float ViewCamera::fieldOfViewAt(float aspect) const {
  // Written as negated comparisons so that a NaN also falls back to the plain field of view.
  if (!(minAspect > 0) || !(aspect > 0) || aspect >= minAspect) return fieldOfView;
  // Width is height times aspect, so the half height grows by minAspect / aspect: 50 degrees made
  // for 16:9 becomes about 63.7 on a 4:3 screen.
  const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * minAspect / aspect;
  return 2 * std::atan(halfHeight) / kDegToRad;
}

void ViewCamera::onLiveChanged(bool live) { RenderRegistry::track(RenderRegistry::of(*scene()).cameras, this, live); }

}  // namespace dl
