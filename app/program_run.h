// One run of the game, from the command line's options to the exit code: sets up the
// engine, loads the start scene and runs the main loop. Each frame:
//   1. the window's events (the player's input; quit)
//   2. at the frame's start: recorded inputs (replay), due script commands, hashes
//   3. the scene's frame (input phase, frame steps, fixed steps, routines, tweens,
//      animation; a scene switch at its end)
//   4. drawing, presenting, screenshots
// Frame time is the wall clock's, at most 0.1 s; headless, every frame is 1/60 s.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_pilot.h"
#include "app/cli_options.h"
#include "app/input_recording.h"
#include "app/input_script.h"

namespace dlapp {

// The exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitExpectationFailed = 1;
inline constexpr int kExitBadInput = 2;

class ProgramRun {
 public:
  ProgramRun(ProgramOptions options, std::string version);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  int run();

  // With --autoplay, how the bot's run ended (empty if it never started).
  std::optional<autoplay::Outcome> autoplayOutcome() const;
  std::uint64_t framesRun() const;
  // The run was stopped from outside (Ctrl+C, a signal).
  bool interrupted() const;

 private:
  struct Engine;
  // The exit code when setting up fails.
  std::optional<int> setUp();
  void loop();
  // Runs what is due at the start of a frame; false when the run stops here.
  bool startFrame();
  void runFrame();
  void savePictures();
  void followDrawableSize();
  void holdToFrameCap(std::chrono::steady_clock::time_point frameStart);
  void measureReadability(const std::string& file);

  ProgramOptions options_;
  std::string version_;
  std::optional<InputScript> script_;
  std::optional<Recording> replay_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace dlapp
