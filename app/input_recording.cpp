/*
 * Reads and writes the line-based text form of a run. parseRecording checks the first line, then
 * gives each line that is neither empty nor a comment to parseLine, which fills a header field or
 * files an input under its frame. The parsing helpers throw LineError, and parseRecording turns it
 * into a message with the line's number. RecordingWriter produces the same forms through
 * inputText, so that function and parseInput have to change together. The writer is opened first,
 * fed frame by frame and then finished; while no file is open its other calls do nothing.
 */
#include "app/input_recording.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/run_limits.h"
#include "app/script_checks.h"
#include "engine/core/text_file.h"

namespace dlapp {
namespace {

// The first line has to equal this exactly, so a different number at the end is refused as well.
constexpr std::string_view kMagic = "dimlight recording 1";

// The shortest text that reads back to the same float.
std::string floatText(float v) {
  // The shortest form of a float takes far fewer than 32 characters, so the buffer has room to
  // spare.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// The whole word has to be a finite number: "1.5x", "inf" and an empty word all fail. On failure
// out may already hold the part that was read, so callers must not use it. from_chars ignores the
// locale, which keeps the decimal point a point.
bool readFloat(std::string_view word, float& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// For an unsigned type from_chars accepts no sign, so "-1" fails, as does a number too large for
// 64 bits.
bool readUnsigned(std::string_view word, std::uint64_t& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// Splits off the first word; the rest keeps its inner blanks.
std::string_view firstWord(std::string_view& line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // "press a b" gives "press" and leaves "a b". Just one blank is removed after the word, and with
  // no blank left the rest becomes empty. Tabs do not separate words here.
  const std::size_t end = line.find(' ');
  std::string_view word = line.substr(0, end);
  line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
  return word;
}

// Carries only the message; the helpers that throw it do not know which line they are on.
struct LineError {
  std::string message;
};

// A frame's length as a replay may use it: what the main loop itself would allow.
bool frameTimeInRange(float seconds) { return seconds > 0 && seconds <= static_cast<float>(kMaxFrameTime); }

// Takes the path off the front of rest, so the caller goes on with what follows it.
std::string controlPath(std::string_view& rest, std::string_view op) {
  std::string path(firstWord(rest));
  if (path.empty()) throw LineError{std::string(op) + " needs a control path"};
  if (std::string why = checkControlPath(path); !why.empty()) throw LineError{why};
  return path;
}

// Treats all that is left of the line as one JSON value, so strings with blanks in them stay
// whole.
nlohmann::json jsonText(std::string_view text, std::string_view op) {
  std::string error;
  auto value = parseScriptJson(text, error);
  if (!value) throw LineError{std::string(op) + ": \"" + dl::quoteForMessage(text) + "\" is not JSON: " + error};
  return std::move(*value);
}

}  // namespace

// Compares against padFamilyName, which keeps the spelling in one place. A new family has to join
// this list too, or its word is not recognised.
std::optional<dl::GamepadFamily> padFamilyNamed(std::string_view word) {
  for (const auto f : {dl::GamepadFamily::Generic, dl::GamepadFamily::Xbox, dl::GamepadFamily::PlayStation,
                       dl::GamepadFamily::Nintendo})
    if (word == padFamilyName(f)) return f;
  return std::nullopt;
}

const char* padFamilyName(dl::GamepadFamily family) {
  switch (family) {
    case dl::GamepadFamily::Xbox:
      return "xbox";
    case dl::GamepadFamily::PlayStation:
      return "playstation";
    case dl::GamepadFamily::Nintendo:
      return "nintendo";
    case dl::GamepadFamily::Generic:
      break;
  }
  return "generic";
}

namespace {

// Most branches take their words off rest and then call needEnd, so a leftover word is an error.
// For type and set the JSON value uses up the whole rest, and the parser itself refuses anything
// after it.
RecordedInput parseInput(std::string_view op, std::string_view rest) {
  RecordedInput in;
  auto needEnd = [&](std::string_view r) {
    if (!r.empty()) throw LineError{"unexpected \"" + dl::quoteForMessage(r) + "\" after " + std::string(op)};
  };
  auto twoFloats = [&](std::string_view& r) {
    // The two declarators are evaluated in order, so X is taken off the line before Y.
    const std::string_view xs = firstWord(r), ys = firstWord(r);
    if (!readFloat(xs, in.x) || !readFloat(ys, in.y)) throw LineError{std::string(op) + " needs two numbers"};
  };
  if (op == "press" || op == "release") {
    in.op = op == "press" ? RecordedOp::Press : RecordedOp::Release;
    in.target = controlPath(rest, op);
    needEnd(rest);
  } else if (op == "stick") {
    in.op = RecordedOp::Stick;
    in.target = controlPath(rest, op);
    twoFloats(rest);
    needEnd(rest);
  } else if (op == "pointer") {
    in.op = RecordedOp::Pointer;
    twoFloats(rest);
    needEnd(rest);
  } else if (op == "mouse-down" || op == "mouse-up") {
    in.op = op == "mouse-down" ? RecordedOp::MouseDown : RecordedOp::MouseUp;
    needEnd(rest);
  } else if (op == "focus-lost" || op == "focus-gained") {
    in.op = op == "focus-lost" ? RecordedOp::FocusLost : RecordedOp::FocusGained;
    needEnd(rest);
  } else if (op == "pad") {
    in.op = RecordedOp::Pad;
    in.text = std::string(firstWord(rest));
    if (!padFamilyNamed(in.text)) throw LineError{"pad needs a family (generic, xbox, playstation, nintendo)"};
    needEnd(rest);
  } else if (op == "type" || op == "set") {
    const nlohmann::json json = jsonText(rest, op);
    if (op == "type") {
      if (!json.is_string()) throw LineError{"type needs its text as a JSON string"};
      in.op = RecordedOp::Type;
      in.text = json.get<std::string>();
    } else {
      // The size has to be tested first: indexing a const JSON array past its end is undefined.
      if (!json.is_array() || json.size() != 3 || !json[0].is_string() || !json[1].is_string())
        throw LineError{"set needs [\"OBJECT\", \"FIELD\", VALUE]"};
      in.op = RecordedOp::Set;
      in.target = json[0].get<std::string>();
      in.field = json[1].get<std::string>();
      in.value = json[2];
    }
  } else {
    throw LineError{"unknown input \"" + dl::quoteForMessage(op) + "\""};
  }
  return in;
}

// The counterpart of parseInput. Typed text and set values are dumped as JSON, which escapes line
// breaks and so keeps each input on a single line.
std::string inputText(const RecordedInput& in) {
  switch (in.op) {
    case RecordedOp::Press:
      return "press " + in.target;
    case RecordedOp::Release:
      return "release " + in.target;
    case RecordedOp::Stick:
      return "stick " + in.target + " " + floatText(in.x) + " " + floatText(in.y);
    case RecordedOp::Pointer:
      return "pointer " + floatText(in.x) + " " + floatText(in.y);
    case RecordedOp::MouseDown:
      return "mouse-down";
    case RecordedOp::MouseUp:
      return "mouse-up";
    case RecordedOp::Type:
      return "type " + nlohmann::json(in.text).dump();
    case RecordedOp::Set:
      return "set " + nlohmann::json::array({in.target, in.field, in.value}).dump();
    case RecordedOp::FocusLost:
      return "focus-lost";
    case RecordedOp::FocusGained:
      return "focus-gained";
    case RecordedOp::Pad:
      return "pad " + in.text;
  }
  return {};
}

// A first word that is none of the four header names has to be a frame number. Headers are
// recognised wherever they stand, and a later one replaces the value of an earlier one.
void parseLine(std::string_view line, Recording& r, bool& sawFrameTime) {
  std::string_view rest = line;
  const std::string_view word = firstWord(rest);
  if (word == "content") {
    r.contentVersion = std::string(firstWord(rest));
  } else if (word == "seed") {
    if (!readUnsigned(firstWord(rest), r.seed)) throw LineError{"the seed is not a whole number"};
  } else if (word == "scene") {
    // Takes the rest of the line rather than one word, so a scene name may contain blanks.
    r.scene = std::string(rest);
    if (r.scene.empty()) throw LineError{"the start scene is missing"};
  } else if (word == "frame-time") {
    // fixedFrameTime is empty both for "recorded" and when the line is absent; this flag lets
    // parseRecording tell the two apart.
    sawFrameTime = true;
    const std::string_view t = firstWord(rest);
    float seconds = 0;
    if (t == "recorded")
      r.fixedFrameTime.reset();
    else if (readFloat(t, seconds) && frameTimeInRange(seconds))
      r.fixedFrameTime = seconds;
    else
      throw LineError{"frame-time is a number of seconds above 0 and at most 0.1, or \"recorded\""};
  } else {
    std::uint64_t frame = 0;
    if (!readUnsigned(word, frame))
      throw LineError{"\"" + dl::quoteForMessage(word) + "\" is neither a header nor a frame number"};
    if (frame > kMaxRecordedFrame)
      throw LineError{"frame " + std::string(word) + " is beyond the longest run (30 days of frames, " +
                      std::to_string(kMaxRecordedFrame) + ")"};
    // Once the end line is read, a further input, dt or second end is refused.
    if (r.endFrame) throw LineError{"input after the end line"};
    const std::string_view op = firstWord(rest);
    if (op == "end") {
      r.endFrame = frame;
    } else if (op == "dt") {
      float seconds = 0;
      if (!readFloat(firstWord(rest), seconds) || !frameTimeInRange(seconds))
        throw LineError{"dt needs a number of seconds above 0 and at most 0.1"};
      // Indexing the map creates the frame's entry on first use, so dt and inputs may come in
      // either order and frame numbers need not rise. Inputs of the same frame keep their order in
      // the file.
      r.frames[frame].frameTime = seconds;
    } else {
      r.frames[frame].inputs.push_back(parseInput(op, rest));
    }
  }
}

}  // namespace

RecordingReadResult readRecording(const std::string& path) {
  dl::TextFileRead file = dl::readTextFile(path, dl::file_caps::kRecording);
  if (!file.ok()) return {{}, "recording:0: " + file.error};
  return parseRecording(file.text, path);
}

RecordingReadResult parseRecording(std::string_view text, const std::string& source) {
  RecordingReadResult result;
  // Returns a copy of the result that may still hold the lines read so far, so callers have to go
  // by ok().
  auto fail = [&](int line, const std::string& message) {
    result.error = "recording:" + std::to_string(line) + ": " + message + " (in " + source + ")";
    return result;
  };
  int number = 0;
  bool sawFrameTime = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a line break, end is npos: substr takes all that is left and the loop
    // then stops.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // Accepts files whose lines end in CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kMagic)
        return fail(1, "not a dimlight recording (it starts \"" + dl::quoteForMessage(line, 40) + "\")");
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    try {
      parseLine(line, result.recording, sawFrameTime);
    } catch (const LineError& e) {
      return fail(number, e.message);
    }
  }
  if (number == 0) return fail(0, "empty file, not a dimlight recording");
  // Absent headers can only be known after the last line. content and seed are not required: they
  // stay empty and 0.
  if (result.recording.scene.empty()) return fail(number, "the start scene is missing");
  if (!sawFrameTime) return fail(number, "the frame-time line is missing");
  return result;
}

bool RecordingWriter::open(const std::string& path, const Recording& header, std::string& error) {
  // Binary mode keeps "\n" as a single byte on every platform, and trunc discards what the file
  // held before.
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = path + ": cannot be written";
    return false;
  }
  out_ << kMagic << "\n"
       << "content " << header.contentVersion << "\n"
       << "seed " << header.seed << "\n"
       << "scene " << header.scene << "\n"
       << "frame-time " << (header.fixedFrameTime ? floatText(*header.fixedFrameTime) : "recorded") << "\n";
  // Flushed at once, so a run killed in its first frame still leaves a header.
  out_.flush();
  return true;
}

void RecordingWriter::frameTime(std::uint64_t frame, float seconds) {
  if (out_.is_open()) out_ << frame << " dt " << floatText(seconds) << "\n";
}

void RecordingWriter::input(std::uint64_t frame, const RecordedInput& in) {
  if (out_.is_open()) out_ << frame << " " << inputText(in) << "\n";
}

void RecordingWriter::endFrame() {
  if (out_.is_open()) out_.flush();
}

void RecordingWriter::finish(std::uint64_t frame) {
  if (!out_.is_open()) return;
  // Reading this line back is what sets endFrame. Closing the file afterwards turns later calls
  // into no-ops.
  out_ << frame << " end\n";
  out_.close();
}

}  // namespace dlapp
