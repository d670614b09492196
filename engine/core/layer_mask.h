// A set of the 32 collision layers, used to filter physics queries.
#pragma once

#include <cstdint>

namespace dl {

inline constexpr int kLayerCount = 32;

struct LayerMask {
  std::uint32_t bits = 0;
  static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask of(int layer) { return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u}; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits >> layer) & 1u; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace dl
