// Registers every engine component type with the type registry (idempotent).
#pragma once

namespace dl {
void registerEngineTypes();
}
