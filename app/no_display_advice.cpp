/*
 * Finds a command that starts this program again from the player's shell and sets it into the text
 * for a run that cannot open a window. The candidates go from the shortest to type to the full
 * path, and the first that fits wins. Both functions only return strings; the caller prints them.
 */
#include "app/no_display_advice.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace dlapp {
namespace {

namespace fs = std::filesystem;

// Compares the files themselves, so a symbolic link on PATH counts as this program; an error reads
// as "not the same".
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

std::string onPath(const std::string& name, const std::string& executable) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / name;
    std::error_code ec;
    // The first match decides even when it is another program, because typing the name would start
    // that one.
    if (fs::is_regular_file(candidate, ec)) return sameFile(candidate, executable) ? name : std::string();
  }
  return {};
}

}  // namespace

std::string commandToRunAgain(const std::string& executable) {
  if (const char* launcher = std::getenv("DIMLIGHT_LAUNCHER"); launcher && *launcher) return launcher;
  if (std::string name = onPath("dimlight", executable); !name.empty()) return name;
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (!ec) {
    const fs::path inside = fs::path(executable).lexically_relative(here);
    // From /a/b, /a/b/bin/x gives "bin/x" and /a/b/x gives "./x", since a shell looks up a bare
    // name on PATH; /a/x gives "../x", which is refused for the full path.
    if (!inside.empty() && *inside.begin() != "..")
      return inside.native().find('/') == std::string::npos ? "./" + inside.string() : inside.string();
  }
  return executable;
}

std::string noDisplayAdvice(const std::string& command, const std::string& why) {
  const char* shots = "dimlight-shots";
  std::ostringstream out;
  out << "no display to open a window on (" << why << ").\n"
      << "Without a display the game still runs:\n"
      << "  " << command << " --headless --autoplay --screenshots " << shots
      << "\n      a bot plays Level_1 through to the credits (under a minute); a picture of each of its steps"
      << "\n      goes into " << shots << "/\n"
      << "  xvfb-run -a " << command
      << "\n      the window on a virtual display (package xvfb): the game runs, nobody sees it\n"
      << "To play, run " << command << " on a desktop.";
  return out.str();
}

}  // namespace dlapp
