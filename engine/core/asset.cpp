#include "engine/core/asset.h"

#include <filesystem>

namespace dl {

namespace {
namespace fs = std::filesystem;

bool inside(const fs::path& file, const std::string& folder) {
  fs::path base = fs::absolute(folder).lexically_normal();
  if (!base.has_filename()) base = base.parent_path();  // "content/" as "content"
  const fs::path rest = file.lexically_relative(base);
  return !rest.empty() && *rest.begin() != "..";
}
}  // namespace

// Level data names its assets under the content folder. A path that climbs out of it could
// make a scene read any file on the machine, so it is refused before any loader sees it.
bool AssetLibrary::leavesRoot(const std::string& path) const {
  if (root_.empty()) return false;
  fs::path asked(path);
  if (asked.is_relative()) asked = fs::absolute(root_) / asked;
  asked = asked.lexically_normal();
  if (inside(asked, root_)) return false;
  for (const std::string& folder : alsoAllowed_)
    if (inside(asked, folder)) return false;
  return true;
}

std::string AssetLibrary::resolve(const std::string& path) const {
  if (path.empty() || path.front() == '/' || root_.empty()) return path;
  return root_ + "/" + path;
}

AssetLoadResult AssetLibrary::load(const std::string& kind, const std::string& path) {
  if (auto it = cache_.find({kind, path}); it != cache_.end()) return {it->second, {}};
  if (leavesRoot(path))
    return {nullptr, path + ": leaves the content folder " + root_ + " (asset paths stay inside it)"};
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) return {nullptr, path + ": no loader for assets of kind '" + kind + "'"};
  AssetLoadResult result = loader->second(*this, resolve(path));
  if (!result.error.empty() || !result.data) {
    if (result.error.empty()) result.error = "could not be loaded";
    result.data = nullptr;
    if (result.error.rfind(path, 0) != 0) result.error = path + ": " + result.error;
    return result;
  }
  cache_[{kind, path}] = result.data;
  return result;
}

}  // namespace dl
