// libFuzzer target: any bytes as an input-action definition. Reading ends in an action set
// or in one error naming the place, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/action_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto set = dl::ActionSet::fromJson(text, "fuzz");
    if (!set) __builtin_trap();
  } catch (const dl::InputError&) {
  }
  return 0;
}
