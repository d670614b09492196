// Assets named by level data (sprites, clips, templates, fonts, controllers...) and the
// library that loads each file once and shares it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dl {

// A field that names an asset. T declares `static constexpr const char* kAssetKind`.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<const T> data;

  const T* get() const { return data.get(); }
  const T* operator->() const { return data.get(); }
  const T& operator*() const { return *data; }
  explicit operator bool() const { return data != nullptr; }
};

struct AssetLoadResult {
  std::shared_ptr<const void> data;
  std::string error;  // empty on success
};

class AssetLibrary {
 public:
  // Loads a file of one kind. `fullPath` is the path under the content root; `name` the
  // path as the level data wrote it, for messages.
  using Loader = std::function<AssetLoadResult(AssetLibrary& library, const std::string& fullPath)>;

  explicit AssetLibrary(std::string contentRoot = ".") : root_(std::move(contentRoot)) {}

  void setRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }
  std::string resolve(const std::string& path) const;
  // Assets may also come from this folder: a test's own files beside the game's content.
  void allowFolder(std::string folder) { alsoAllowed_.push_back(std::move(folder)); }

  void registerLoader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }
  bool hasLoader(const std::string& kind) const { return loaders_.count(kind) != 0; }

  // Loads (or returns the cached) asset of `kind` at `path`; on failure `error` names the
  // file and the reason, and the result is null.
  AssetLoadResult load(const std::string& kind, const std::string& path);

  template <class T>
  AssetRef<T> get(const std::string& path, std::string* error = nullptr) {
    AssetLoadResult r = load(T::kAssetKind, path);
    if (error) *error = r.error;
    return AssetRef<T>{path, std::static_pointer_cast<const T>(r.data)};
  }

  // Put an asset made in code (tests, generated content) under a path.
  void store(const std::string& kind, const std::string& path, std::shared_ptr<const void> data) {
    cache_[{kind, path}] = std::move(data);
  }
  void clear() { cache_.clear(); }

 private:
  bool leavesRoot(const std::string& path) const;

  std::string root_;
  std::vector<std::string> alsoAllowed_;
  std::map<std::string, Loader> loaders_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace dl
