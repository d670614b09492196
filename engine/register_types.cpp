#include "engine/register_types.h"

#include "engine/render/register_render_types.h"

namespace dl {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each subsystem adds its registration call here.
  registerRenderTypes();
}

}  // namespace dl
