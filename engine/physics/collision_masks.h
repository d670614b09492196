// The collision layer matrix: masks[a] has bit b set when layer a collides with layer b.
// A pair of colliders touches only when each layer lists the other.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/layer_mask.h"

namespace dl {

using CollisionMasks = std::array<std::uint32_t, kLayerCount>;

// Every layer collides with every layer (worlds built without project settings).
constexpr CollisionMasks allLayersCollide() {
  CollisionMasks masks{};
  for (auto& m : masks) m = 0xFFFFFFFFu;
  return masks;
}

}  // namespace dl
