/*
 * Enters these settings in the scene's registry while they are live. The registry hands out the
 * first entry, so a second one waits until the first leaves.
 */
#include "engine/render/scene_lighting.h"

#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace dl {

void SceneLighting::describe(TypeBuilder<SceneLighting>& t) {
  t.field("globalLevel", &SceneLighting::globalLevel);
  t.field("globalColor", &SceneLighting::globalColor);
  t.field("unlitLayers", &SceneLighting::unlitLayers);
  t.field("lightSpread", &SceneLighting::lightSpread);
}

void SceneLighting::onLiveChanged(bool live) {
  RenderRegistry::track(RenderRegistry::of(*scene()).lighting, this, live);
}

}  // namespace dl
