// libFuzzer target: any bytes as fonts.json, the table of font roles. Every role asked for
// ends in a font file or in one message naming fonts.json.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/font_lookup.h"

namespace {
std::filesystem::path scratchFolder() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string file =
      (scratchFolder() / ("dimlight_fuzz_fonts_" + std::to_string(::getpid()) + ".json")).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (const char* role : {"ui", "title", ""}) {
    const dl::FontLookup found = dl::findFontFile(file, role);
    if (found.path.empty() == found.error.empty()) __builtin_trap();
    if (!found.error.empty() && found.error.rfind(file, 0) != 0) __builtin_trap();
  }
  return 0;
}
