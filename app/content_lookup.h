// Where the game's content folder (project.json, scenes, sprites, sounds) is found, so the
// same program runs from the build tree, from an installed prefix, and after the source
// tree is gone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dlapp {

struct ContentPlaces {
  std::optional<std::string> option;       // --content DIR
  std::optional<std::string> environment;  // $DIMLIGHT_CONTENT
  std::string installed;                   // share/dimlight beside the program's bin/
  std::string sourceTree;                  // the checkout the program was built from
};

struct ContentFound {
  std::string dir;    // empty when nothing was found
  std::string error;  // why, naming every place looked at
};

// The first of --content, $DIMLIGHT_CONTENT, the installed folder and the source tree. A
// folder the player named (option or variable) must hold the content: it is never passed
// over for another.
ContentFound findContent(const ContentPlaces& places);

// The installed content folder for the program at `executable`: `relativeData` (such as
// "../share/dimlight") from the folder the program is in.
std::string installedContentDir(const std::string& executable, const std::string& relativeData);

// The path of the running program (from /proc/self/exe, else `argv0`).
std::string runningExecutable(const char* argv0);

}  // namespace dlapp
