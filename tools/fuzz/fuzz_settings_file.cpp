// libFuzzer target: any bytes as the player's settings file. Opening the store never fails:
// a file it cannot read gives the defaults and is set aside; what it kept saves and reads
// back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"

namespace {
namespace fs = std::filesystem;

// Saves flush to disk; on a memory file system that costs nothing, so the fuzzer spends its
// time in the reader.
fs::path scratchFolder() { return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(); }

fs::path folder() {
  static const fs::path dir = scratchFolder() / ("dimlight_fuzz_settings_" + std::to_string(::getpid()));
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dl::Log log;
  std::error_code ec;
  fs::remove_all(folder(), ec);
  fs::create_directories(folder());
  std::ofstream(folder() / dl::SettingsStore::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto store = dl::SettingsStore::open(folder(), log);
  if (!store) __builtin_trap();
  store->setInt("fuzz", 1);  // saves what it holds
  auto again = dl::SettingsStore::open(folder(), log);
  if (!again || again->getInt("fuzz", 0) != 1) __builtin_trap();
  return 0;
}
