// libFuzzer target: any bytes as an input script. Parsing ends in a script or in one
// "script:LINE:" message; a script that parses has its times in order and in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "app/run_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const dlapp::ScriptParseResult r = dlapp::parseInputScript(text);
  if (!r.ok()) {
    if (r.error.rfind("script:", 0) != 0 || !r.script.commands.empty()) __builtin_trap();
    return 0;
  }
  double last = 0;
  for (const auto& c : r.script.commands) {
    if (c.time < last || c.time > dlapp::kMaxRunSeconds) __builtin_trap();
    last = c.time;
  }
  return 0;
}
