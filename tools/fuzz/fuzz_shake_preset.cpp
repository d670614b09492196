// libFuzzer target: any bytes as a camera-shake preset. Reading ends in parameters or in
// one message; parameters that read are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shake/shake_preset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto params = dl::parseShakeParams(text, error);
  if (!params && error.empty()) __builtin_trap();
  if (params && !(std::isfinite(params->strength) && std::isfinite(params->outerRadius))) __builtin_trap();
  return 0;
}
