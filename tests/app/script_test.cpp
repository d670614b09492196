// Input scripts: every command parses to what it says, bad lines stop with their line
// number, and the player runs commands at the first frame at or after their time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/script_player.h"

namespace dlapp {
namespace {

// The script has 23 lines, of which the first is a comment and the second is blank, leaving 21
// commands. Their times never go down, so sorting leaves them in file order and command c[n] comes
// from line n + 3.
TEST(InputScript, ParsesEveryCommand) {
  const auto r = parseInputScript(
      "# a comment line\n"
      "\n"
      "at 0 press <Keyboard>/e   # trailing comment\n"
      "at 0.5 release <Keyboard>/e\n"
      "at 1 tap <Gamepad>/buttonWest\n"
      "at 1 hold <Keyboard>/d 2.5\n"
      "at 1 stick <Gamepad>/leftStick -1 0.5\n"
      "at 2 pointer 960 540\n"
      "at 2 pointer-at \"Level/Main Camera\"\n"
      "at 2 mouse-down\n"
      "at 2 mouse-up\n"
      "at 2 click\n"
      "at 3 drag Wire_1 Socket_2 0.75\n"
      "at 3 type open door #4 now\n"
      "at 3 key-enter\n"
      "at 4 dump Player Sanity.sanity\n"
      "at 4 set Player placement.position [1, 2.5, 0]\n"
      "at 4 expect Level/Door Door.isLocked == false\n"
      "at 4 expect Player Sanity.sanity >= 12.5 # comment\n"
      "at 5 screenshot shots/end.png\n"
      "at 6 focus-lost\n"
      "at 6 pad playstation\n"
      "at 6 quit\n");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& c = r.script.commands;
  ASSERT_EQ(c.size(), 21u);
  EXPECT_EQ(c[0].op, ScriptOp::Press);
  EXPECT_EQ(c[0].target, "<Keyboard>/e");
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[3].op, ScriptOp::Hold);
  EXPECT_EQ(c[3].duration, 2.5);
  EXPECT_EQ(c[4].x, -1.0f);
  EXPECT_EQ(c[4].y, 0.5f);
  // The quotes let a name hold a space and are not part of the target.
  EXPECT_EQ(c[6].target, "Level/Main Camera");
  EXPECT_EQ(c[10].target2, "Socket_2");
  EXPECT_EQ(c[10].duration, 0.75);
  EXPECT_EQ(c[11].text, "open door #4 now");  // typed text keeps '#'
  // The value runs over several words with spaces inside the brackets, so it is parsed as JSON
  // from the rest of the line and not word by word.
  EXPECT_EQ(c[14].value, nlohmann::json::array({1, 2.5, 0}));
  EXPECT_EQ(c[15].compare, CompareOp::Equal);
  EXPECT_EQ(c[15].value, false);
  EXPECT_EQ(c[16].compare, CompareOp::GreaterEqual);
  // The trailing comment is cut off before the value is parsed, unlike the typed text above.
  EXPECT_EQ(c[16].value, 12.5);
  EXPECT_EQ(c[17].target, "shots/end.png");
  EXPECT_EQ(c[18].op, ScriptOp::FocusLost);
  EXPECT_EQ(c[19].op, ScriptOp::Pad);
  EXPECT_EQ(c[19].text, "playstation");
  EXPECT_EQ(c[20].op, ScriptOp::Quit);
}

// The sort has to be stable. The two commands at 1 s come first as b, d and the two at 2 s follow
// as a, c, each pair in the order it was written. An unstable sort could swap a press and a
// release given for the same time.
TEST(InputScript, SortsByTimeAndKeepsFileOrderForTheSameTime) {
  const auto r = parseInputScript(
      "at 2 press <Keyboard>/a\n"
      "at 1 press <Keyboard>/b\n"
      "at 2 press <Keyboard>/c\n"
      "at 1 press <Keyboard>/d\n");
  ASSERT_TRUE(r.ok()) << r.error;
  std::vector<std::string> order;
  for (const auto& c : r.script.commands) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<std::string>{"<Keyboard>/b", "<Keyboard>/d", "<Keyboard>/a", "<Keyboard>/c"}));
}

TEST(InputScript, BadLinesNameTheirLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"press <Keyboard>/e", "at T COMMAND"},
      {"at soon press <Keyboard>/e", "not a number"},
      {"at -1 press <Keyboard>/e", "0 or more"},
      {"at nan press <Keyboard>/e", "not a number"},
      {"at 1 jump", "unknown command \"jump\""},
      {"at 1 press", "missing the control path"},
      {"at 1 press Keyboard/e", "names no control"},
      {"at 1 press <Keyboard>/nokey", "names no control"},
      {"at 1 press <Keyboard>/e <Keyboard>/f", "takes no more"},
      {"at 1 hold <Keyboard>/e 0", "more than 0"},
      {"at 1 stick <Gamepad>/leftStick 1", "missing the stick's Y"},
      {"at 1 pointer 10 far", "not a number"},
      {"at 1 drag A B", "how long"},
      {"at 1 type", "text to type"},
      {"at 1 dump Player", "missing the field"},
      {"at 1 dump Player sanity", "is not a field"},
      {"at 1 dump Player placement.size", "not a placement field"},
      {"at 1 set Player Sanity.sanity", "JSON value"},
      {"at 1 set Player Sanity.sanity {oops", "is not JSON"},
      {"at 1 set Player Door.code {\"a\": 1, \"a\": 2}", "is not JSON"},
      {"at 1 expect Player Sanity.sanity ~ 3", "not a comparison"},
      {"at 1 expect Player Door.name < \"b\"", "compares numbers"},
      {"at 1 pointer-at \"Main Camera", "closing"},
      {"at 1 quit now", "takes no more"},
      {"at 1 pad sega", "is not a pad family"},
      {"at 1 pad", "missing the pad's family"},
  };
  for (const auto& c : cases) {
    const auto r = parseInputScript(std::string("at 0 press <Keyboard>/e\n# fine\n") + c.line + "\nat 9 quit\n");
    ASSERT_FALSE(r.ok()) << c.line;
    // A result of 0 from rfind with position 0 means that the error begins with this prefix, not
    // merely that it contains it.
    EXPECT_EQ(r.error.rfind("script:3: ", 0), 0u) << c.line << " -> " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.line << " -> " << r.error;
    // One bad line discards the good commands around it too, so a caller never gets half a script.
    EXPECT_TRUE(r.script.commands.empty());
  }
}

TEST(InputScript, ComparesJsonNumbersByValue) {
  using nlohmann::json;
  // An integer and a floating-point number of the same value are equal, so a script may write 3
  // where the game holds 3.0.
  EXPECT_TRUE(compareJson(json(3), CompareOp::Equal, json(3.0)));
  EXPECT_TRUE(compareJson(json(2.5), CompareOp::Less, json(3)));
  EXPECT_FALSE(compareJson(json(3), CompareOp::Greater, json(3)));
  EXPECT_TRUE(compareJson(json(3), CompareOp::GreaterEqual, json(3)));
  // The same rule reaches the numbers inside an array.
  EXPECT_TRUE(compareJson(json::array({1, 2}), CompareOp::Equal, json::array({1.0, 2.0})));
  EXPECT_TRUE(compareJson(json("a"), CompareOp::NotEqual, json("b")));
  // Ordering something that is not a number never holds.
  EXPECT_FALSE(compareJson(json("a"), CompareOp::Less, json(1)));
  // Null does not count as 0 here, so even "greater or equal" fails.
  EXPECT_FALSE(compareJson(json(nullptr), CompareOp::GreaterEqual, json(0)));
}

// Writes down what the player asks for, one word per call.
class RecordingTarget : public ScriptTarget {
 public:
  // The list grows until someone empties it. play() does so before each frame, while the tests
  // that drive a player themselves see the calls of all their frames together.
  std::vector<std::string> calls;
  // Screen points a test gives to object names. A name that is not in here is reported as missing
  // from the screen.
  std::map<std::string, ScreenPoint> objects;

  void press(const std::string& p) override { calls.push_back("press " + p); }
  void release(const std::string& p) override { calls.push_back("release " + p); }
  void stick(const std::string& p, float x, float y) override {
    calls.push_back("stick " + p + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void pointer(float x, float y) override {
    // The casts cut off the fraction, so the expected texts can hold whole pixels. A position a
    // hair below 200 would show up as 199.
    calls.push_back("pointer " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
  }
  void mouseDown() override { calls.push_back("down"); }
  void mouseUp() override { calls.push_back("up"); }
  void type(const std::string& t) override { calls.push_back("type " + t); }
  void focusLost() override { calls.push_back("focus-lost"); }
  void focusGained() override { calls.push_back("focus-gained"); }
  void pad(const std::string& f) override { calls.push_back("pad " + f); }
  std::optional<ScreenPoint> objectOnScreen(const std::string& o, std::string& error) override {
    auto it = objects.find(o);
    if (it == objects.end()) {
      // The player hands this text on to commandFailed, which is how "no Ghost" ends up in the
      // expected calls.
      error = "no " + o;
      return std::nullopt;
    }
    return it->second;
  }
  void dump(const ScriptCommand& c) override { calls.push_back("dump " + c.target); }
  void set(const ScriptCommand& c) override { calls.push_back("set " + c.target); }
  void expect(const ScriptCommand& c) override { calls.push_back("expect " + c.target); }
  void screenshot(const ScriptCommand& c) override { calls.push_back("screenshot " + c.target); }
  void quit() override { calls.push_back("quit"); }
  void commandFailed(const ScriptCommand& c, const std::string& m) override {
    calls.push_back("failed " + std::to_string(c.line) + " " + m);
  }
};

// Plays frames of 1/60 s and gives the calls of each frame, "|" between frames.
std::string play(const std::string& text, int frames, RecordingTarget& target) {
  auto parsed = parseInputScript(text);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be used
  // in a function that returns a string.
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  ScriptPlayer player(std::move(parsed.script));
  std::string out;
  for (int f = 0; f < frames; ++f) {
    // Without this, each frame would list the calls of the earlier frames again.
    target.calls.clear();
    double t = 0;
    // The time is built by repeated addition and not as f / 60.0, so it carries the rounding error
    // of a running clock. Frame 3 is the sum of three steps and may differ from 0.05 in its last
    // digits.
    for (int i = 0; i < f; ++i) t += 1.0 / 60;  // summed as the clock sums them
    player.startFrame(t, target);
    for (const auto& c : target.calls) out += c + ",";
    // The bar is written even after a frame without calls, so an idle frame shows as a lone "|"
    // and the position in the text tells the frame.
    out += "|";
  }
  return out;
}

// The script is out of time order on purpose: the press at 0 is written last but runs first. The
// two commands for 0.05 s share frame 3 and keep their written order.
TEST(ScriptPlayer, RunsEachCommandAtTheFirstFrameAtOrAfterItsTime) {
  RecordingTarget target;
  // 0.02 s falls between frame 1 (0.0167) and frame 2 (0.0333); 0.05 is exactly frame 3
  // even though 3 x (1/60) summed in floating point may land a hair below it.
  EXPECT_EQ(play("at 0.02 press <Keyboard>/a\n"
                 "at 0.05 press <Keyboard>/b\n"
                 "at 0.05 dump X active\n"
                 "at 0 press <Keyboard>/c\n",
                 5, target),
            "press <Keyboard>/c,|"
            "|"
            "press <Keyboard>/a,|"
            "press <Keyboard>/b,dump X,|"
            "|");
}

// The tap and the click go down in frame 0 and up in frame 1. The hold of 0.05 s lasts until frame
// 3. The enter key at 0.016 s has to wait for frame 1 at about 0.0167 s and is released in frame
// 2. In frame 1 the releases that are due come before the new press.
TEST(ScriptPlayer, TapsClicksAndEnterReleaseOneFrameLaterHoldsAfterTheirTime) {
  RecordingTarget target;
  EXPECT_EQ(play("at 0 tap <Keyboard>/e\n"
                 "at 0 click\n"
                 "at 0 hold <Keyboard>/d 0.05\n"
                 "at 0.016 key-enter\n",
                 5, target),
            "press <Keyboard>/e,down,press <Keyboard>/d,|"
            "release <Keyboard>/e,up,press <Keyboard>/enter,|"
            "release <Keyboard>/enter,|"
            "release <Keyboard>/d,|"
            "|");
}

// 0.05 s is three frames, so the way from (100, 100) to (400, 700) is covered in steps of 100
// across and 200 down. The button goes down only once the pointer is at A, and up only after it
// has reached B, so the drop lands on the target.
TEST(ScriptPlayer, DragMovesFromThePressPointToTheTargetAndDrops) {
  RecordingTarget target;
  target.objects["A"] = {100, 100};
  target.objects["B"] = {400, 700};
  EXPECT_EQ(play("at 0 drag A B 0.05\n", 5, target),
            "pointer 100 100,down,|"
            "pointer 200 300,|"
            "pointer 300 500,|"
            "pointer 400 700,up,|"
            "|");
}

// No object is known to the target, so the drag fails on its start, Ghost, and never gets as far
// as B. It also sends no button press, which would otherwise stay down. The press after the two
// failures still runs in the same frame.
TEST(ScriptPlayer, MissingObjectsFailTheCommandAndTheRunGoesOn) {
  RecordingTarget target;
  EXPECT_EQ(play("at 0 pointer-at Ghost\nat 0 drag Ghost B 1\nat 0 press <Keyboard>/a\n", 1, target),
            "failed 1 no Ghost,failed 2 no Ghost,press <Keyboard>/a,|");
}

// The dump of X has the same time as the quit but is written after it, so it is dropped like the
// later one for Y. The key held until 5 s gets no release either: quitting discards releases still
// to come as well as commands.
TEST(ScriptPlayer, QuitStopsTheRestAndFinishes) {
  auto parsed = parseInputScript("at 0 hold <Keyboard>/d 5\nat 1 quit\nat 1 dump X active\nat 2 dump Y active\n");
  ASSERT_TRUE(parsed.ok());
  ScriptPlayer player(std::move(parsed.script));
  RecordingTarget target;
  player.startFrame(0, target);
  EXPECT_FALSE(player.finished());  // the hold still waits for its release
  player.startFrame(1, target);
  player.startFrame(2, target);
  // This holds at 2 s although the hold would have lasted until 5 s.
  EXPECT_TRUE(player.finished());
  EXPECT_TRUE(player.quitRequested());
  // The calls are not cleared between frames here, so this is the whole run.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"press <Keyboard>/d", "quit"}));
}

// Running out of commands is not enough to be finished. After frame 0 the script is used up, but
// the tap still owes its release, and stopping there would leave the key down.
TEST(ScriptPlayer, FinishesOnceEveryReleaseHasHappened) {
  auto parsed = parseInputScript("at 0 tap <Keyboard>/e\n");
  ASSERT_TRUE(parsed.ok());
  ScriptPlayer player(std::move(parsed.script));
  RecordingTarget target;
  player.startFrame(0, target);
  EXPECT_FALSE(player.finished());
  player.startFrame(1.0 / 60, target);
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace dlapp
