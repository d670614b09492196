// Loaders for the renderer's asset kinds: "image" (PNG), "sprite" (a PNG, a sprite JSON or
// a frame of a sheet JSON, "sheet.json#frame") and "material" (JSON). docs/rendering.md
// describes the files.
#pragma once

#include "engine/core/asset.h"

namespace dl {

void registerRenderAssetLoaders(AssetLibrary& library);

}  // namespace dl
