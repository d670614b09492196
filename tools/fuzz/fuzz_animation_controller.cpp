// libFuzzer target: any bytes as an animation controller file. Reading ends in a graph or
// in one message naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/graph_loader.h"
#include "engine/core/asset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dl::AssetLibrary assets("/nonexistent");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dl::GraphLoadResult r = dl::parseAnimationGraph(text, "fuzz.json", assets);
  if (!r.graph && r.error.rfind("fuzz.json", 0) != 0) __builtin_trap();
  return 0;
}
