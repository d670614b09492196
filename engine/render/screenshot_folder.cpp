/*
 * Chooses where screenshots are written and what they are called. A pictures folder that is
 * missing or cannot take the subfolder falls through to the data folder.
 */
#include "engine/render/screenshot_folder.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace dl {

std::string screenshotFolder(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  fs::path pictures;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
    pictures = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(fs::path(home) / "Pictures"))
    pictures = fs::path(home) / "Pictures";
  std::error_code ec;
  if (!pictures.empty() && fs::is_directory(pictures, ec)) {
    fs::path folder = pictures / "dimlight";
    fs::create_directories(folder, ec);
    if (!ec) return folder.string();
  }
  fs::create_directories(dataFolder, ec);
  return dataFolder;
}

std::string screenshotFileName() {
  // Tells apart names made within the same second, as in -0001 and -0002. Being atomic, it gives
  // simultaneous callers different numbers.
  static std::atomic<int> counter{0};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  char name[64];
  std::snprintf(name, sizeof name, "dimlight-%s-%04d.png", stamp, ++counter);
  return name;
}

}  // namespace dl
