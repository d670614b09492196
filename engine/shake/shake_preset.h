// Shake parameters as level data: a small JSON file (asset kind "shake") that a field
// of type AssetRef<ShakePreset> names. Every key is optional; missing ones keep the
// defaults of ShakeParams.
//
//   { "strength": 1, "positionInfluence": [0.3, 0.3, 0], "rotationInfluence": [0, 0, 2],
//     "layers": [{"frequency": 12, "amplitude": 1}, {"frequency": 30, "amplitude": 0.3}],
//     "attack": 0.1, "sustain": 0, "decay": 0.5, "innerRadius": 5, "outerRadius": 20 }
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/shake/shake_params.h"

namespace dl {

struct ShakePreset {
  static constexpr const char* kAssetKind = "shake";
  ShakeParams params;
};

// The parameters in `text`, or nothing with `error` naming the key at fault.
std::optional<ShakeParams> parseShakeParams(std::string_view text, std::string& error);
void registerShakeAssets(AssetLibrary& assets);

}  // namespace dl
