#include "engine/render/view_camera.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

void ViewCamera::describe(TypeBuilder<ViewCamera>& t) {
  t.field("fieldOfView", &ViewCamera::fieldOfView);
  t.field("nearClip", &ViewCamera::nearClip);
  t.field("farClip", &ViewCamera::farClip);
  t.field("background", &ViewCamera::background);
}

void ViewCamera::onLiveChanged(bool live) { RenderRegistry::track(RenderRegistry::of(*scene()).cameras, this, live); }

}  // namespace dl
