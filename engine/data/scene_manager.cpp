/*
 * Turns a scene name or path into a target and replaces the running scene with the one read from
 * it. Requests made while a frame runs wait in pending_, where a later one overwrites an earlier
 * one, and runFrame makes the switch once the scene's steps are over. Reading comes before
 * destruction, so a file that does not read costs only a message.
 */
#include "engine/data/scene_manager.h"

#include <filesystem>

#include "engine/data/scene_file.h"
#include "engine/data/scene_loader.h"

namespace dl {

SceneManager::~SceneManager() = default;

// A listed name wins over a path. Other text with no slash and no .json ending is taken as an
// unknown name and refused with the list of known ones. Whether a path exists is not checked here;
// a missing file shows when it is read.
std::optional<SceneManager::Target> SceneManager::resolve(std::string_view nameOrPath, std::string& error) const {
  const ProjectSettings& project = projectSettingsOf(context_);
  if (const std::string* file = project.sceneFile(nameOrPath))
    return Target{std::string(nameOrPath), context_.assets.resolve(*file), std::nullopt};
  const bool looksLikePath = nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(".json");
  if (!looksLikePath) {
    std::string names;
    for (const auto& [name, file] : project.scenes) names += (names.empty() ? "" : ", ") + name;
    error = "no scene is named \"" + std::string(nameOrPath) +
            "\" (the project lists: " + (names.empty() ? "none" : names) + ")";
    return std::nullopt;
  }
  // A file: named after the listed scene it is, or after the file itself.
  const std::filesystem::path path(nameOrPath);
  // Given an error code, equivalent() returns false instead of throwing when a file is missing, so
  // the search goes on to the next listed scene.
  std::error_code ec;
  for (const auto& [name, file] : project.scenes)
    if (std::filesystem::equivalent(path, context_.assets.resolve(file), ec))
      return Target{name, std::string(nameOrPath), std::nullopt};
  std::string stem = path.filename().string();
  // The longer suffix is tried first: "cave.scene.json" becomes "cave", where ".json" first would
  // leave "cave.scene".
  for (const char* suffix : {".scene.json", ".json"})
    if (stem.ends_with(suffix)) {
      stem.resize(stem.size() - std::string_view(suffix).size());
      break;
    }
  return Target{stem, std::string(nameOrPath), std::nullopt};
}

std::string SceneManager::switchTo(const Target& target) {
  SceneFileReader reader(projectSettingsOf(context_), context_.assets);
  ObjectTrees trees = target.document ? reader.readScene(*target.document, target.file + " (a saved state)")
                                      : reader.readSceneFile(target.file);
  if (!trees.ok()) return trees.error;
  // The old scene ends whole before the new one's first step, so nothing of it can see
  // or touch the new one.
  active_.reset();
  // Name and file change before assembly, so a component asking for them as it starts gets the new
  // ones. activeScene() stays null until assembleScene returns.
  activeName_ = target.name;
  activeFile_ = target.file;
  active_ = assembleScene(target.name, std::move(trees.roots), context_);
  return {};
}

std::string SceneManager::loadNow(std::string_view nameOrPath) {
  std::string error;
  auto target = resolve(nameOrPath, error);
  if (!target) return error;
  // The empty string returned here means only that the target was accepted; a read error at the
  // frame's end goes to the log.
  if (inFrame_) {
    pending_ = std::move(target);
    return {};
  }
  pending_.reset();
  return switchTo(*target);
}

void SceneManager::load(std::string_view nameOrPath) {
  std::string error;
  auto target = resolve(nameOrPath, error);
  if (!target) {
    context_.log.write("scene load refused: " + error);
    return;
  }
  pending_ = std::move(target);
}

void SceneManager::reloadActive() {
  if (activeFile_.empty()) {
    context_.log.write("scene reload refused: no scene is active");
    return;
  }
  pending_ = Target{activeName_, activeFile_, std::nullopt};
}

void SceneManager::reloadActiveFrom(Json document) {
  if (activeFile_.empty()) {
    context_.log.write("scene reload refused: no scene is active");
    return;
  }
  pending_ = Target{activeName_, activeFile_, std::move(document)};
}

void SceneManager::runFrame(float realSeconds) {
  context_.clock.beginFrame(realSeconds);
  inFrame_ = true;
  if (active_) active_->runFrame();
  inFrame_ = false;
  applyPendingLoad();
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  const Target target = std::move(*pending_);
  // Emptied before the switch, so a load() made while the new scene starts stays queued instead of
  // being wiped.
  pending_.reset();
  std::string error = switchTo(target);
  if (!error.empty() && target.document) {
    // A saved state that no longer reads (the content changed under it) starts the scene
    // from its file instead, rather than leaving the old one running.
    context_.log.write("scene \"" + target.name + "\": the saved state does not read, its file is loaded: " + error);
    error = switchTo(Target{target.name, target.file, std::nullopt});
  }
  if (!error.empty())
    context_.log.write("scene \"" + target.name + "\" not loaded, \"" + activeName_ + "\" goes on: " + error);
}

}  // namespace dl

namespace dl {

void SceneManager::shutDown() {
  pending_.reset();
  active_.reset();
}

}  // namespace dl
