/*
 * Enters the camera, sprite, light, blocker, line, effects and lighting components in the type
 * registry, each under a string equal to its class name. A further component needs its own line
 * here to be registered by this call.
 */
#include "engine/render/register_render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/effects_volume.h"
#include "engine/render/light_blocker.h"
#include "engine/render/light_emitter.h"
#include "engine/render/line_drawer.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/view_camera.h"

namespace dl {

void registerRenderTypes() {
  registerType<ViewCamera>("ViewCamera");
  registerType<SpriteDrawer>("SpriteDrawer");
  registerType<LightEmitter>("LightEmitter");
  registerType<LightBlocker>("LightBlocker");
  registerType<LineDrawer>("LineDrawer");
  registerType<EffectsVolume>("EffectsVolume");
  registerType<SceneLighting>("SceneLighting");
}

}  // namespace dl
