// Where F12 screenshots go: the user's pictures folder (XDG_PICTURES_DIR, else
// ~/Pictures) under "dimlight", or the game's data folder when there is none.
#pragma once

#include <string>

namespace dl {

// The folder, created if missing; `dataFolder` is the fallback.
std::string screenshotFolder(const std::string& dataFolder);
// "dimlight-20240131-235959-0001.png": sortable, unique within a run.
std::string screenshotFileName();

}  // namespace dl
