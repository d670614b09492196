// Plays an input script into a run: at the start of each frame, every command whose time
// has come runs, in script order, followed by what earlier commands left for this frame
// (the release of a tap one frame after its press, the steps of a drag).
//
// The player knows time and order only; a ScriptTarget does the work (injects input,
// reads fields), so the timing can be tested without an engine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace dlapp {

struct ScreenPoint {
  float x = 0, y = 0;  // 1920x1080 reference units
};

class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void press(const std::string& path) = 0;
  virtual void release(const std::string& path) = 0;
  virtual void stick(const std::string& path, float x, float y) = 0;
  virtual void pointer(float x, float y) = 0;
  virtual void mouseDown() = 0;
  virtual void mouseUp() = 0;
  virtual void type(const std::string& text) = 0;
  // The window loses focus, as when the player switches to another program.
  virtual void focusLost() = 0;
  // And gets it back.
  virtual void focusGained() = 0;
  // Plugs in a pad of a family ("xbox"); earlier injected pads are unplugged.
  virtual void pad(const std::string& family) = 0;
  // Where an object shows on screen; null (with a message) when it cannot be seen.
  virtual std::optional<ScreenPoint> objectOnScreen(const std::string& object, std::string& error) = 0;
  virtual void dump(const ScriptCommand& command) = 0;
  virtual void set(const ScriptCommand& command) = 0;
  virtual void expect(const ScriptCommand& command) = 0;
  virtual void screenshot(const ScriptCommand& command) = 0;
  virtual void quit() = 0;
  // A command that could not run (an object that is not there); the run goes on.
  virtual void commandFailed(const ScriptCommand& command, const std::string& message) = 0;
};

class ScriptPlayer {
 public:
  static constexpr const char* kEnterKey = "<Keyboard>/enter";

  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Runs what is due at the start of a frame that begins at `runTime`.
  void startFrame(double runTime, ScriptTarget& target);
  // Nothing is left to run: every command ran and every release and drag ended.
  bool finished() const;
  bool quitRequested() const { return quit_; }

 private:
  struct Drag {
    const ScriptCommand* command;
    ScreenPoint start;
  };
  struct HeldRelease {
    double time;
    std::string path;
  };
  void run(const ScriptCommand& c, ScriptTarget& target);
  bool advanceDrag(Drag& drag, double runTime, ScriptTarget& target);

  InputScript script_;
  std::size_t next_ = 0;
  std::vector<std::string> releaseNextFrame_;
  bool mouseUpNextFrame_ = false;
  std::vector<HeldRelease> holds_;
  std::vector<Drag> drags_;
  bool quit_ = false;
};

// Frame starts are sums of frame times: 60 frames of 1/60 s may end a hair before 1.0.
inline constexpr double kScriptTimeTolerance = 1e-6;

}  // namespace dlapp
