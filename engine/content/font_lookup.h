// Finds the file of one of the game's typefaces by its role ("title", "notes", "console",
// "ui"), as content/fonts.json names them.
#pragma once

#include <string>

namespace dl {

struct FontLookup {
  std::string path;   // the font file; empty on failure
  std::string error;  // empty on success; names the roles file, the role and what to install
};

// Reads the roles file and resolves `role`: fontconfig first (by family and style), accepted
// only when it finds that family and not a fallback; then the package path the file gives.
FontLookup findFontFile(const std::string& fontsJsonPath, const std::string& role);

}  // namespace dl
