// dimlight_flash_check: counts flashes in a folder of screenshots (shot_FRAME.png, as the
// program's --screenshot-every writes them) and says whether any quarter of the screen
// flashes more often than the limit in any second. docs/rendering.md describes it.
//
//   dimlight_flash_check [--fps 60] [--limit 3] [--threshold 0.1] [--list] DIR
//
// Ends with 0 when the busiest window stays at or under the limit, 1 when it goes over,
// 2 for bad arguments or an unreadable folder or image.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/flash_count.h"

namespace {

struct Shot {
  long frame = 0;
  std::string path;
};

int usage(const char* why) {
  std::fprintf(stderr,
               "dimlight_flash_check: %s\nusage: dimlight_flash_check [--fps N] [--limit N] "
               "[--threshold F] [--list] DIR\n",
               why);
  return 2;
}

// The frame number is the last run of digits in the file name.
bool frameOf(const std::string& name, long& frame) {
  const std::size_t end = name.find_last_of("0123456789");
  if (end == std::string::npos) return false;
  std::size_t begin = end;
  while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
  frame = std::strtol(name.substr(begin, end - begin + 1).c_str(), nullptr, 10);
  return true;
}

bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  double fps = 60, limit = 3;
  dl::FlashCountOptions options;
  bool list = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    double value = 0;
    if (arg == "--list") {
      list = true;
    } else if (arg == "--fps" || arg == "--limit" || arg == "--threshold") {
      if (i + 1 >= argc || !number(argv[i + 1], value) || value <= 0)
        return usage((arg + " needs a positive number").c_str());
      ++i;
      if (arg == "--fps") fps = value;
      if (arg == "--limit") limit = value;
      if (arg == "--threshold") options.threshold = static_cast<float>(value);
    } else if (!arg.empty() && arg[0] == '-') {
      return usage(("unknown option " + arg).c_str());
    } else if (folder.empty()) {
      folder = arg;
    } else {
      return usage("one folder only");
    }
  }
  if (folder.empty()) return usage("no folder given");

  std::vector<Shot> shots;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    Shot shot;
    if (entry.path().extension() == ".png" && frameOf(name, shot.frame)) {
      shot.path = entry.path().string();
      shots.push_back(shot);
    }
  }
  if (ec) return usage((folder + ": " + ec.message()).c_str());
  if (shots.size() < 2) return usage((folder + ": fewer than two numbered PNG files").c_str());
  std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.frame < b.frame; });

  dl::FlashCounter counter(options);
  for (const Shot& shot : shots) {
    dl::Image image;
    std::string error;
    if (!dl::loadImageFile(shot.path, image, error)) return usage(error.c_str());
    counter.addFrame(static_cast<double>(shot.frame) / fps, image);
  }
  const dl::FlashReport report = counter.report();
  std::printf("frames: %d, %.3f s to %.3f s\n", report.frames, report.firstTime, report.lastTime);
  for (const dl::FlashWindowReport& w : report.windows) {
    std::printf("%-14s luminance %.3f to %.3f, %zu changes, at most %d in a second (%.1f flashes/s)\n", w.name.c_str(),
                w.darkest, w.brightest, w.changes.size(), w.mostChangesInAWindow, w.flashesPerSecond());
    if (list)
      for (const dl::LuminanceChange& c : w.changes)
        std::printf("    %.3f s %s\n", c.time, c.brighter ? "brighter" : "darker");
  }
  const dl::FlashWindowReport* worst = report.worstWindow();
  const double flashes = report.worstFlashesPerSecond();
  const bool pass = flashes <= limit;
  std::printf(
      "worst: %s, %.1f flashes per second%s (limit %.1f): %s\n", worst->name.c_str(), flashes,
      worst->mostChangesInAWindow > 0 ? (" from " + std::to_string(worst->worstWindowStart) + " s").c_str() : "", limit,
      pass ? "pass" : "FAIL");
  return pass ? 0 : 1;
}
