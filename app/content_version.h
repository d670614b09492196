// The version of the content a run used: a hash of every file under the content folder
// (relative paths and bytes, in path order), so a replay can tell that the level it was
// recorded on has changed since.
#pragma once

#include <string>

namespace dlapp {

// 16 hex digits; a missing folder hashes as empty content.
std::string contentVersion(const std::string& contentDir);

}  // namespace dlapp
