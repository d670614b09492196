// Registers the renderer's component types with the type registry.
#pragma once

namespace dl {
void registerRenderTypes();
}
