/*
 * Picks the content folder by trying places in a fixed order, where a folder counts only if it
 * holds a project.json, and works out the program's own path, from which the installed folder can
 * be derived.
 */
#include "app/content_lookup.h"

#include <filesystem>

namespace dlapp {
namespace {

namespace fs = std::filesystem;

bool holdsContent(const std::string& dir) {
  std::error_code ec;
  // Without the empty test, an empty name would look for project.json in the current directory.
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "project.json", ec);
}

}  // namespace

ContentFound findContent(const ContentPlaces& places) {
  if (places.option) {
    if (holdsContent(*places.option)) return {*places.option, {}};
    return {{}, "--content " + *places.option + ": no project.json there"};
  }
  // A variable that is set but empty counts as not set, and the search goes on.
  if (places.environment && !places.environment->empty()) {
    if (holdsContent(*places.environment)) return {*places.environment, {}};
    return {{}, "DIMLIGHT_CONTENT=" + *places.environment + ": no project.json there"};
  }
  if (holdsContent(places.installed)) return {places.installed, {}};
  if (holdsContent(places.sourceTree)) return {places.sourceTree, {}};
  std::string looked;
  for (const std::string* dir : {&places.installed, &places.sourceTree})
    if (!dir->empty()) looked += (looked.empty() ? "" : ", ") + *dir;
  return {{},
          "cannot find the game's content (looked in " + (looked.empty() ? std::string("no folder") : looked) +
              "); name its folder with --content DIR or DIMLIGHT_CONTENT"};
}

std::string installedContentDir(const std::string& executable, const std::string& relativeData) {
  if (executable.empty()) return {};
  // Purely textual, nothing need exist: /usr/bin/dimlight with "../share/dimlight" gives
  // /usr/share/dimlight.
  return (fs::path(executable).parent_path() / relativeData).lexically_normal().string();
}

std::string runningExecutable(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.string();
  if (!argv0) return {};
  fs::path given = fs::absolute(argv0, ec);
  return ec ? std::string() : given.string();
}

}  // namespace dlapp
