#include "engine/register_types.h"

#include "engine/physics/install_physics.h"

namespace dl {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each subsystem adds its registration call here.
  registerPhysicsTypes();
}

}  // namespace dl
