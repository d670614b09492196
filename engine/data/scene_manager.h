// The active scene and the switch to another one. A load asked for during a frame
// happens at the end of that frame: the new file is read first, and only if it reads
// without error is the old scene destroyed whole and the new one started. A failed load
// keeps the current scene running and logs the message.
//
// Scenes are named in the project file; a path to a scene file (the --scene option)
// works as well. The manager is a context service: context.service<SceneManager>().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/data/json_reader.h"

namespace dl {

class SceneManager {
 public:
  explicit SceneManager(EngineContext& context) : context_(context) {}
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Loads at once (start-up, tests). Returns the error, or "" once the scene runs. Asked
  // for from inside a frame, it waits for the frame's end like load(), since the running
  // scene cannot be destroyed under its own steps.
  std::string loadNow(std::string_view nameOrPath);
  // Loads at the end of the current frame; of several requests in one frame the last wins.
  void load(std::string_view nameOrPath);
  // Reads the active scene's file again at the end of the frame, from scratch.
  void reloadActive();
  // Starts the active scene again at the end of the frame from `document`, a scene in the
  // file's format (a dump of an earlier state of it) instead of its file. It keeps the
  // scene's name and file, so a later reloadActive() reads the file again. A document that
  // does not read loads the file instead, with a log line.
  void reloadActiveFrom(Json document);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Scene* activeScene() const { return active_.get(); }
  // "" before the first load.
  const std::string& activeSceneName() const { return activeName_; }
  const std::string& activeSceneFile() const { return activeFile_; }

  // Begins a frame on the clock, runs the active scene, then makes a pending switch.
  void runFrame(float realSeconds);
  // Makes a pending switch now; runFrame calls it after the scene's frame.
  void applyPendingLoad();
  // Ends the active scene. The program calls it before the context's other services
  // (audio device, input) go, so the scene's teardown still finds them.
  void shutDown();

 private:
  struct Target {
    std::string name;
    std::string file;
    // Read instead of the file when set.
    std::optional<Json> document;
  };
  // A listed scene name, or a path to a scene file; error when it is neither.
  std::optional<Target> resolve(std::string_view nameOrPath, std::string& error) const;
  std::string switchTo(const Target& target);

  EngineContext& context_;
  std::unique_ptr<Scene> active_;
  std::string activeName_;
  std::string activeFile_;
  std::optional<Target> pending_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace dl
