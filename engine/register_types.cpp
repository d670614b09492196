#include "engine/register_types.h"

#include "engine/shake/shake_system.h"

namespace dl {

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each subsystem adds its registration call here.
  registerShakeTypes();
}

}  // namespace dl
