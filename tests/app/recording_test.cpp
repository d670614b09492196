// Recording files: what is written reads back the same, and broken files name their line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/input_recording.h"

namespace dlapp {
namespace {

namespace fs = std::filesystem;

// The process ID keeps test programs that run side by side off each other's files. Within one
// process the same name gives the same path, so each caller removes its file before the name is
// used again.
fs::path tempFile(const std::string& name) {
  return fs::temp_directory_path() / ("dimlight_recording_" + name + "_" + std::to_string(::getpid()));
}

TEST(Recording, WhatIsWrittenReadsBack) {
  const fs::path file = tempFile("roundtrip");
  Recording header;
  header.contentVersion = "0123456789abcdef";
  // The largest 64-bit unsigned value, so a reader that went through a signed integer or a double
  // would not give it back.
  header.seed = 18446744073709551615ull;
  // The space is deliberate: the scene must be read as the rest of its line, not as one word.
  header.scene = "scenes/my test.scene.json";
  {
    // The inner block ends the writer's life before the file is read back below.
    RecordingWriter w;
    std::string error;
    ASSERT_TRUE(w.open(file.string(), header, error)) << error;
    RecordedInput stick(RecordedOp::Stick, "<Gamepad>/leftStick");
    stick.x = 0.1f, stick.y = -1.0f / 3.0f;
    RecordedInput type(RecordedOp::Type);
    // Quotes, a line break and a '#' would each upset a plain line-based format, so this text only
    // survives if it is written in an escaped form.
    type.text = "say \"hi\"\n# not a comment";
    RecordedInput set(RecordedOp::Set, "Level/Main Camera");
    set.field = "ViewCamera.fieldOfView";
    set.value = 42.5;
    w.frameTime(0, 0.0171f);
    w.input(0, RecordedInput(RecordedOp::Press, "<Keyboard>/e"));
    w.input(0, stick);
    w.input(3, type);
    w.input(3, set);
    w.input(7, RecordedInput(RecordedOp::MouseDown));
    w.input(7, RecordedInput(RecordedOp::FocusLost));
    RecordedInput pad(RecordedOp::Pad);
    pad.text = "nintendo";
    w.input(7, pad);
    // The end lies two frames after the last input at frame 7, which shows that it is stored by
    // itself and not taken from the last input.
    w.finish(9);
  }
  const RecordingReadResult r = readRecording(file.string());
  // The result already holds everything read, so the file can go before the assertions, and a
  // failing one leaves nothing behind.
  fs::remove(file);
  ASSERT_TRUE(r.ok()) << r.error;
  const Recording& rec = r.recording;
  EXPECT_EQ(rec.contentVersion, header.contentVersion);
  EXPECT_EQ(rec.seed, header.seed);
  EXPECT_EQ(rec.scene, header.scene);
  EXPECT_FALSE(rec.fixedFrameTime);
  EXPECT_EQ(rec.endFrame, 9u);
  // Only frames 0, 3 and 7 had anything written, and the frames between them get no entry.
  ASSERT_EQ(rec.frames.size(), 3u);
  EXPECT_EQ(rec.frames.at(0).frameTime, 0.0171f);
  ASSERT_EQ(rec.frames.at(0).inputs.size(), 2u);
  EXPECT_EQ(rec.frames.at(0).inputs[1].y, -1.0f / 3.0f);  // floats come back bit for bit
  EXPECT_EQ(rec.frames.at(3).inputs[0].text, "say \"hi\"\n# not a comment");
  EXPECT_EQ(rec.frames.at(3).inputs[1].target, "Level/Main Camera");
  EXPECT_EQ(rec.frames.at(3).inputs[1].value, 42.5);
  EXPECT_EQ(rec.frames.at(7).inputs[0].op, RecordedOp::MouseDown);
  ASSERT_EQ(rec.frames.at(7).inputs.size(), 3u);
  EXPECT_EQ(rec.frames.at(7).inputs[1].op, RecordedOp::FocusLost);
  EXPECT_EQ(rec.frames.at(7).inputs[2].op, RecordedOp::Pad);
  EXPECT_EQ(rec.frames.at(7).inputs[2].text, "nintendo");
}

TEST(Recording, BrokenFilesNameTheirLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const std::string head = "dimlight recording 1\ncontent ab\nseed 1\nscene MainMenu\nframe-time 0.016666668\n";
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const Case cases[] = {
      {"not a recording\n", "recording:1: not a dimlight recording"},
      {"dimlight recording 1\nseed -1\n", "recording:2: the seed"},
      {"dimlight recording 1\nseed 1\nscene X\n", "frame-time line is missing"},
      {"dimlight recording 1\nframe-time 1\n", "recording:2: frame-time is a number"},
      {"dimlight recording 1\nframe-time 0.1\n", "start scene is missing"},
      {"dimlight recording 1\nframe-time 3e38\n", "recording:2: frame-time is a number"},
      {"@0 press <Keyboard>/e\n", "recording:6: \"@0\" is neither"},
      {"0 hop\n", "recording:6: unknown input \"hop\""},
      {"0 press <Keyboard>/nokey\n", "recording:6: \"<Keyboard>/nokey\" names no control"},
      {"0 stick <Gamepad>/leftStick 1\n", "recording:6: stick needs two numbers"},
      {"0 pointer 1 2 3\n", "recording:6: unexpected \"3\""},
      {"0 type hi\n", "recording:6: type: \"hi\" is not JSON"},
      {"0 type 5\n", "recording:6: type needs its text"},
      {"0 set [\"A\", 1, 2]\n", "recording:6: set needs"},
      {"5 end\n6 press <Keyboard>/e\n", "recording:7: input after the end"},
      {"3 dt 0\n", "recording:6: dt needs a number of seconds above 0"},
      {"3 dt 0.5\n", "recording:6: dt needs"},
      {"9223372036854775808 press <Keyboard>/e\n", "recording:6: frame 9223372036854775808 is beyond the longest run"},
  };
  for (const auto& c : cases) {
    const fs::path file = tempFile("broken");
    std::string text = c.text;
    // rfind with position 0 tests for a prefix. Cases that bring their own first line are written
    // as they stand, and the others get the valid head so that only their own line is at fault.
    if (text.rfind("dimlight", 0) != 0 && text.rfind("not a", 0) != 0) text = head + text;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << text;
    const RecordingReadResult r = readRecording(file.string());
    fs::remove(file);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find("(in " + file.string() + ")"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
  }
  // A value nested far past any real one is refused by the depth limit, not by the stack.
  const fs::path file = tempFile("deep");
  std::ofstream(file) << head << "0 set [\"A\", \"B.c\", " << deep << "]\n";
  const RecordingReadResult r = readRecording(file.string());
  fs::remove(file);
  // A failure prints only the first 300 characters, as the message might hold the whole
  // 100,000-character value.
  EXPECT_NE(r.error.find("recording:6: set: \""), std::string::npos) << r.error.substr(0, 300);
  EXPECT_LT(r.error.size(), 400u) << "the value is quoted in part, not whole";
}

}  // namespace
}  // namespace dlapp
