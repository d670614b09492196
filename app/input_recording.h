// Recordings of runs: the seed, the start scene, the content version and every input
// that went into the engine, frame by frame, so a replay repeats the run exactly.
//
//   dimlight recording 1
//   content 3f2a9c01d4e5b677
//   seed 1234
//   scene MainMenu
//   frame-time 0.0166666675      (headless: every frame lasts this; else "recorded")
//   0 press <Keyboard>/d          (FRAME COMMAND ...: before that frame's steps)
//   12 dt 0.0171                  (frame-time recorded: each frame's length)
//   90 set Player Sanity.sanity 5
//   95 focus-lost                 (the window lost focus)
//   140 focus-gained              (and has it again)
//   600 end                       (the frame at whose start the run stopped)
//
// Inputs are what reached the input devices (keys, sticks, the pointer in 1920x1080
// units, text, the window losing focus) and the script's `set`s, which change state as
// input does.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/control.h"

namespace dlapp {

enum class RecordedOp { Press, Release, Stick, Pointer, MouseDown, MouseUp, Type, Set, FocusLost, FocusGained, Pad };

// "xbox" -> GamepadFamily::Xbox ("generic", "playstation", "nintendo"); empty for another word.
std::optional<dl::GamepadFamily> padFamilyNamed(std::string_view word);
const char* padFamilyName(dl::GamepadFamily family);

struct RecordedInput {
  RecordedInput() = default;
  explicit RecordedInput(RecordedOp o, std::string t = {}) : op(o), target(std::move(t)) {}

  RecordedOp op = RecordedOp::Press;
  std::string target;    // control path; set: object path
  std::string field;     // set
  nlohmann::json value;  // set
  std::string text;      // type; pad: the family
  float x = 0, y = 0;    // stick, pointer
};

struct RecordedFrame {
  std::optional<float> frameTime;  // frame-time recorded: this frame's length
  std::vector<RecordedInput> inputs;
};

struct Recording {
  std::string contentVersion;
  std::uint64_t seed = 0;
  std::string scene;
  std::optional<float> fixedFrameTime;  // empty: each frame's length is recorded
  std::map<std::uint64_t, RecordedFrame> frames;
  std::optional<std::uint64_t> endFrame;  // empty when the recorded run was cut short
};

struct RecordingReadResult {
  Recording recording;
  std::string error;  // "recording:LINE: message (in FILE)"
  bool ok() const { return error.empty(); }
};

// Reads a recording file (a regular file of bounded size) and checks every line as a
// script is checked: controls, JSON values, frame times and frame numbers.
RecordingReadResult readRecording(const std::string& path);
RecordingReadResult parseRecording(std::string_view text, const std::string& source);

// Writes as the run goes, a frame at a time, so a run that is killed keeps what it had.
class RecordingWriter {
 public:
  // False (with a message) when the file cannot be written.
  bool open(const std::string& path, const Recording& header, std::string& error);
  bool isOpen() const { return out_.is_open(); }

  void frameTime(std::uint64_t frame, float seconds);
  void input(std::uint64_t frame, const RecordedInput& input);
  void endFrame();  // flushes what the frame wrote
  void finish(std::uint64_t frame);

 private:
  std::ofstream out_;
};

}  // namespace dlapp
