// What an input script's commands do in a running game: inputs go through the InputFeed,
// dump and expect read the active scene, screenshots are asked of the frame loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/input_feed.h"
#include "app/script_player.h"

namespace dl {
class EngineContext;
class SceneManager;
}  // namespace dl

namespace dlapp {

class ScriptActions final : public ScriptTarget {
 public:
  ScriptActions(dl::EngineContext& context, dl::SceneManager& scenes, InputFeed& feed, std::string screenshotDir)
      : context_(context), scenes_(scenes), feed_(feed), screenshotDir_(std::move(screenshotDir)) {}

  // The start of the frame the commands run in.
  void setRunTime(double seconds) { runTime_ = seconds; }

  void press(const std::string& path) override;
  void release(const std::string& path) override;
  void stick(const std::string& path, float x, float y) override;
  void pointer(float x, float y) override;
  void mouseDown() override;
  void mouseUp() override;
  void type(const std::string& text) override;
  void focusLost() override;
  void focusGained() override;
  void pad(const std::string& family) override;
  std::optional<ScreenPoint> objectOnScreen(const std::string& object, std::string& error) override;
  void dump(const ScriptCommand& command) override;
  void set(const ScriptCommand& command) override;
  void expect(const ScriptCommand& command) override;
  void screenshot(const ScriptCommand& command) override;
  void quit() override { quit_ = true; }
  void commandFailed(const ScriptCommand& command, const std::string& message) override;

  bool quitRequested() const { return quit_; }
  bool expectationFailed() const { return expectFailed_; }
  bool commandsFailed() const { return commandFailed_; }
  // Screenshot files asked for in this frame; the loop saves them after drawing it.
  std::vector<std::string> takeScreenshotRequests() { return std::move(screenshots_); }

 private:
  void feed(const RecordedInput& input, const ScriptCommand* command = nullptr);

  dl::EngineContext& context_;
  dl::SceneManager& scenes_;
  InputFeed& feed_;
  std::string screenshotDir_;
  double runTime_ = 0;
  std::vector<std::string> screenshots_;
  bool quit_ = false;
  bool expectFailed_ = false;
  bool commandFailed_ = false;
};

}  // namespace dlapp
