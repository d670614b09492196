#include "engine/core/asset.h"

namespace dl {

std::string AssetLibrary::resolve(const std::string& path) const {
  if (path.empty() || path.front() == '/' || root_.empty()) return path;
  return root_ + "/" + path;
}

AssetLoadResult AssetLibrary::load(const std::string& kind, const std::string& path) {
  if (auto it = cache_.find({kind, path}); it != cache_.end()) return {it->second, {}};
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
