/*
 * A static flag lets the first call run the subsystem registrations in the order written and makes
 * later calls return without doing anything.
 */
#include "engine/register_types.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/install_physics.h"
#include "engine/render/register_render_types.h"
#include "engine/shake/shake_system.h"
#include "engine/ui/install_ui.h"

namespace dl {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call returns at once.
  done = true;
  // Each subsystem adds its registration call here.
  registerAudioTypes();
  registerAnimationTypes();
  registerShakeTypes();
  registerRenderTypes();
  registerPhysicsTypes();
  registerUiTypes();
}

}  // namespace dl
