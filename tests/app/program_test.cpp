// Whole runs of the built dimlight binary, as a tester runs it: scripts against the
// program's test scene, exit codes, record and replay, headless runs of the content.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/data/project_settings.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. The exit code stays -1 when the command could not be started, a value
// no test here expects.
struct RunResult {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
  // Compares whole lines; a line that merely contains the text does not count.
  bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// Gives each test its own folder for scripts, recordings, settings and pictures, and runs the
// built program through the shell with its two output streams kept apart.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (std::string("dimlight_program_") + info->name() + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before a run reads it. A name with a folder in it needs that folder made first, as runWith
  // does below.
  std::string file(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the program with no display and no sound device, as on a build machine.
  // `environment` adds variables (NAME=VALUE ...) to that bare one.
  RunResult run(const std::string& arguments, const std::string& environment = "") {
    // Every run of a test writes to this same file, so its text is copied into the result before
    // the next run replaces it.
    const std::string errFile = path("stderr.txt");
    // The -u options come first and `environment` after them, so a test can put back a variable
    // that was just removed, such as DISPLAY. The shell splits `arguments`, which is why callers
    // put their paths in single quotes.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DIMLIGHT_CONTENT " +
                                environment + " '" DIMLIGHT_BINARY "' " + arguments + " 2>'" + errFile + "'";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::string out;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Called only after the pipe has been read to its end: a program still writing to a full pipe
    // would otherwise never finish. It waits for the command, so the error file is complete when
    // it is read below.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // getline drops the line ends, and a newline at the end of the output adds no empty last
    // entry.
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    std::ifstream err(errFile);
    r.errors.assign(std::istreambuf_iterator<char>(err), {});
    return r;
  }

  fs::path dir_;
};

// The scene names of the project file, as the refusal lists them; other scenes come and go.
std::string sceneList() {
  // Read from the same project file as the program, so adding a scene to the content does not
  // break the expected refusal text.
  auto project = dl::loadProjectSettings(std::string(DIMLIGHT_CONTENT_DIR) + "/project.json");
  std::string out;
  for (const auto& [name, file] : project.settings.scenes) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// Compares the whole of standard output. The press at 0.2 s tries to load the scene name set at
// 0.1 s; the refusal is logged and Program_Test goes on, as the dump at 0.5 s shows. The
// expectation at the end holds, so it prints nothing. With the seed given there is no seed line
// either.
TEST_F(ProgramTest, ScriptPrintsSceneLogAndDumpLines) {
  const std::string script = file("lines.script",
                                  "at 0 dump Crate placement.position\n"
                                  "at 0 dump Menu PressAnyKey.sceneToLoad\n"
                                  "at 0 dump Room/Lamp active\n"
                                  "at 0.1 set Menu PressAnyKey.sceneToLoad \"Nowhere\"\n"
                                  "at 0.2 tap <Keyboard>/e\n"
                                  "at 0.5 dump Menu PressAnyKey.sceneToLoad\n"
                                  "at 0.5 expect Crate placement.position != [1, 2, 0]\n");
  // Neither --seconds nor a quit command is given: the run ends by itself once the script is done.
  const RunResult r = run("--headless --seed 7 --scene Program_Test --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.lines,
            (std::vector<std::string>{
                "scene: Program_Test",
                "dump t=0 scene=Program_Test Crate placement.position = [1.0,2.0,0.0]",
                "dump t=0 scene=Program_Test Menu PressAnyKey.sceneToLoad = \"Test_Data\"",
                "dump t=0 scene=Program_Test Room/Lamp active = true",
                "log: scene load refused: no scene is named \"Nowhere\" (the project lists: " + sceneList() + ")",
                "dump t=0.5 scene=Program_Test Menu PressAnyKey.sceneToLoad = \"Nowhere\"",
            }));
}

// The scene's own target is left alone here, Test_Data as the dump in the test above shows, so the
// key press really changes scene. The script's clock does not restart with it: the dump at 1 s
// finds the lamp of the new scene.
TEST_F(ProgramTest, AKeyPressLoadsTheNextSceneAndTheScriptFollowsIt) {
  const std::string script = file("switch.script",
                                  "at 0.5 tap <Keyboard>/space\n"
                                  "at 1 dump Room/Lamp placement.position\n");
  const RunResult r = run("--headless --seed 7 --scene Program_Test --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.starting("scene: "), (std::vector<std::string>{"scene: Program_Test", "scene: Test_Data"}));
  EXPECT_TRUE(r.has("dump t=1 scene=Test_Data Room/Lamp placement.position = [2.0,3.0,0.0]"));
}

TEST_F(ProgramTest, FailedExpectationsPrintTheirLineAndEndWithOne) {
  const std::string script = file("expect.script",
                                  "at 0 expect Crate placement.position == [1, 2, 0]\n"
                                  "at 1 expect Crate placement.localScale == [2, 2, 1]\n"
                                  "at 1 expect Ghost active == true\n"
                                  "at 1.5 dump Crate active\n");
  const RunResult r = run("--headless --seed 7 --scene Program_Test --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  const auto failed = r.starting("expect failed: ");
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0], "expect failed: 2: [1.0,1.0,1.0]");
  EXPECT_EQ(failed[1].rfind("expect failed: 3: ", 0), 0u);
  EXPECT_NE(failed[1].find("Ghost"), std::string::npos);
  // The run goes on after a failure: the later dump still happens.
  EXPECT_TRUE(r.has("dump t=1.5 scene=Program_Test Crate active = true"));
}

TEST_F(ProgramTest, BadScriptLinesStopBeforeTheRunWithTwo) {
  const std::string script = file("bad.script", "# fine\nat 0 press <Keyboard>/e\nat 1 prss <Keyboard>/e\n");
  const RunResult r = run("--headless --scene Program_Test --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errors.find("script:3: unknown command \"prss\""), std::string::npos) << r.errors;
  EXPECT_TRUE(r.starting("scene: ").empty());  // nothing ran
}

// The code 2 alone could also mean a refusal before the start, so the later dump is what shows
// that the run went on.
TEST_F(ProgramTest, CommandsOnMissingObjectsGoOnAndEndWithTwo) {
  const std::string script = file("missing.script", "at 0 set Ghost active false\nat 0.5 dump Crate active\n");
  const RunResult r = run("--headless --seed 7 --scene Program_Test --script '" + script + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errors.find("script:1: "), std::string::npos) << r.errors;
  EXPECT_TRUE(r.has("dump t=0.5 scene=Program_Test Crate active = true"));
}

TEST_F(ProgramTest, RecordAndReplayPrintTheSameHashes) {
  const std::string script = file("play.script",
                                  "at 0.3 set Crate placement.position [2, 3]\n"
                                  "at 0.5 pointer 100 200\n"
                                  "at 0.7 type hi\n"
                                  "at 1.5 tap <Keyboard>/e\n"
                                  "at 2 quit\n");
  const std::string recording = path("run.rec");
  const RunResult recorded = run("--headless --seed 99 --scene Program_Test --hash-every 0.25 --script '" + script +
                                 "' --record '" + recording + "'");
  // Asserted, since everything below needs a complete recording.
  ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
  const auto hashes = recorded.starting("hash ");
  ASSERT_EQ(hashes.size(), 9u);  // t = 0, 0.25, ... 2
  EXPECT_EQ(hashes[8].rfind("hash t=2 ", 0), 0u);
  EXPECT_NE(hashes[1], hashes[2]) << "the falling crate changes the state";

  // No seed, scene or script is passed: the recording has to supply them all.
  const RunResult replayed = run("--headless --hash-every 0.25 --replay '" + recording + "'");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
  EXPECT_EQ(replayed.starting("hash "), hashes);
  EXPECT_EQ(replayed.starting("scene: "), recorded.starting("scene: "));
  // An empty error stream also shows that a replay on unchanged content gives no version warning.
  EXPECT_EQ(replayed.errors, "");

  // The same run without --record: making a recording must not alter the state it records.
  const RunResult again = run("--headless --seed 99 --scene Program_Test --hash-every 0.25 --script '" + script + "'");
  EXPECT_EQ(again.starting("hash "), hashes);

  // The same recording on other content says so, and still plays.
  std::ifstream in(recording);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto at = text.find("content ");
  // "content " is 8 characters long, so the version starts at at + 8. Its 16 characters are
  // replaced by 16 others, which leaves the rest of the recording as it was.
  text.replace(at + 8, 16, "0000000000000000");
  const RunResult changed = run("--headless --hash-every 0.25 --replay '" + file("old.rec", text) + "'");
  EXPECT_EQ(changed.exitCode, 0);
  EXPECT_NE(changed.errors.find("recorded on content version 0000000000000000"), std::string::npos) << changed.errors;
}

// The assists stored as off play the level exactly as no stored settings do, hash for
// hash; one switched on (the sanity drain) changes the same run.
TEST_F(ProgramTest, AssistsStoredAsOffLeaveTheRunAsItWas) {
  const std::string script = file("walk.script",
                                  "at 0.5 press <Keyboard>/d\n"
                                  "at 3.5 release <Keyboard>/d\n"
                                  "at 4 press <Keyboard>/e\n"
                                  "at 5 release <Keyboard>/e\n");
  // Each variant gets its own settings folder; seed, scene, length and script are shared, so a
  // difference in the hashes can come only from the stored settings. An empty `ints` writes a file
  // with no entries at all.
  auto runWith = [&](const std::string& name, const std::string& ints) {
    fs::create_directories(dir_ / name);
    file(name + "/settings.json", "{\"ints\": {" + ints + "}, \"floats\": {}}\n");
    return run("--headless --seed 5 --scene Level_1 --seconds 12 --hash-every 0.5 --settings-dir '" + path(name) +
               "' --script '" + script + "'");
  };
  const RunResult none = runWith("none", "");
  const RunResult off =
      runWith("off", "\"Hold To Toggle\": 0, \"Sanity Drain\": 0, \"Checkpoints\": 0, \"Skip Death\": 0");
  const RunResult drain = runWith("drain", "\"Sanity Drain\": 2");
  ASSERT_EQ(none.exitCode, 0) << none.errors;
  ASSERT_EQ(off.exitCode, 0) << off.errors;
  // 12 s at one hash each 0.5 s, with one at the start, makes 25. Without this check two empty
  // lists would pass the comparison below.
  ASSERT_EQ(none.starting("hash ").size(), 25u);
  EXPECT_EQ(off.starting("hash "), none.starting("hash "));
  // Shows that the hashes do notice an assist, without which the equality above would prove
  // little.
  EXPECT_NE(drain.starting("hash "), none.starting("hash "));
}

TEST_F(ProgramTest, HeadlessRunOfTheContentNeedsNoWindowOrSoundDevice) {
  // No scene and no seed are given: the run starts in MainMenu and draws its own seed, which it
  // prints as its first line so that the run can be repeated.
  const RunResult r = run("--headless --seconds 10 --hash-every 5");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.lines.front().rfind("seed: ", 0), 0u);  // drawn and printed
  EXPECT_TRUE(r.has("scene: MainMenu"));
  EXPECT_EQ(r.starting("hash ").size(), 3u);  // t = 0, 5, 10
}

TEST_F(ProgramTest, WithoutADisplayAWindowedRunSaysHowToRunHeadless) {
  // run() has already removed DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER, so a run without
  // --headless has nowhere to open its window.
  const RunResult r = run("--seconds 1");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errors.find("DISPLAY is not set"), std::string::npos) << r.errors;
  // The commands it offers are the ones that work from here: the program's own path.
  EXPECT_NE(r.errors.find(DIMLIGHT_BINARY " --headless --autoplay --screenshots"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("xvfb-run -a " DIMLIGHT_BINARY), std::string::npos) << r.errors;

  // When the launcher variable is set, the offered commands start with its value in place of the
  // binary's path.
  const RunResult launched = run("--seconds 1", "DIMLIGHT_LAUNCHER=scripts/play");
  EXPECT_EQ(launched.exitCode, 2);
  EXPECT_NE(launched.errors.find("scripts/play --headless --autoplay"), std::string::npos) << launched.errors;
}

// SDL would quietly fall back to an offscreen window nobody sees.
TEST_F(ProgramTest, ADisplayThatDoesNotAnswerIsNoDisplay) {
  // Relies on no display server having the number 9731 on the machine that runs the test.
  const RunResult r = run("--seconds 1 --settings-dir '" + path("settings") + "'", "DISPLAY=:9731");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.errors.find("the display :9731 does not answer"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("--headless"), std::string::npos) << r.errors;
  // The refusal comes before any scene is loaded.
  EXPECT_TRUE(r.starting("scene: ").empty());

  // An offscreen window asked for by name is what screenshot runs use.
  const RunResult asked = run("--seconds 0.1 --seed 1 --settings-dir '" + path("settings") + "'",
                              "DISPLAY=:9731 SDL_VIDEODRIVER=offscreen");
  // DISPLAY still names the dead server here, so only the driver asked for by name makes the
  // difference.
  EXPECT_EQ(asked.exitCode, 0) << asked.errors;
}

TEST_F(ProgramTest, ContentCanBeNamedAndAMissingOneIsReported) {
  // The folder in use is reported on the error stream under --verbose, which leaves standard
  // output to the lines that scripts compare.
  const RunResult named = run("--headless --seed 1 --seconds 0.1 --verbose --content '" DIMLIGHT_CONTENT_DIR "'");
  EXPECT_EQ(named.exitCode, 0) << named.errors;
  EXPECT_NE(named.errors.find("content: " DIMLIGHT_CONTENT_DIR), std::string::npos) << named.errors;

  // The variable names a folder that was never made. run() drops an inherited DIMLIGHT_CONTENT
  // first, so the value given here is the only one the program sees.
  const RunResult missing = run("--headless --seconds 0.1", "DIMLIGHT_CONTENT='" + path("nothing") + "'");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.errors.find("DIMLIGHT_CONTENT=" + path("nothing") + ": no project.json there"), std::string::npos)
      << missing.errors;
}

TEST_F(ProgramTest, TheSoundLibrariesKeepQuietUnlessAskedToSpeak) {
  // A window's run opens the real sound device, which this machine does not have.
  const std::string display = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa";
  const std::string args = "--seconds 0.1 --seed 1 --settings-dir '" + path("settings") + "'";
  const RunResult quiet = run(args, display);
  EXPECT_EQ(quiet.exitCode, 0) << quiet.errors;
  // Two checks because two libraries write their own messages: ALSA starts its with "ALSA lib",
  // OpenAL Soft with "AL lib", and neither text contains the other.
  EXPECT_EQ(quiet.errors.find("ALSA lib"), std::string::npos) << quiet.errors;
  EXPECT_EQ(quiet.errors.find("AL lib"), std::string::npos) << quiet.errors;
}

TEST_F(ProgramTest, CommandLine) {
  const RunResult help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  std::string text;
  for (const auto& l : help.lines) text += l + "\n";
  for (const char* option : {"--scene", "--headless", "--seed", "--seconds", "--script", "--record", "--replay",
                             "--hash-every", "--screenshot-every", "--screenshots", "--window-size", "--settings-dir",
                             "--trace-audio", "--content", "--verbose"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  const RunResult version = run("--version");
  EXPECT_EQ(version.exitCode, 0);
  ASSERT_FALSE(version.lines.empty());
  EXPECT_EQ(version.lines[0].rfind("dimlight ", 0), 0u);

  // The rows cover signs, overflow, text that is no number, unknown options, options that lack
  // their partner, missing files and window sizes that are malformed or out of range.
  // 18446744073709551616 is 2 to the power 64, one more than a 64-bit seed can hold.
  for (const char* bad :
       {"--seed -3", "--seed=-1", "--seed 18446744073709551616", "--seed 1e3", "--seed many", "--seconds 0",
        "--seconds nan", "--hash-every -1", "--frobnicate", "--screenshot-every 1", "--script /no/such/file",
        "--replay /no/such/file", "--headless --scene No_Such_Scene --seconds 1", "--window-size 1024",
        "--window-size 100x100", "--window-size 1024x-768", "--window-size 99999x768"}) {
    const RunResult r = run(bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_FALSE(r.errors.empty()) << bad;
  }
  // The largest 64-bit value, one below the seed refused above, still has to work.
  const RunResult top = run("--headless --seed 18446744073709551615 --seconds 0.1");
  EXPECT_EQ(top.exitCode, 0) << top.errors;
  // A recording names its own scene, so a --scene beside --replay is refused instead of one
  // quietly winning.
  const std::string rec = file("r.rec", "dimlight recording 1\nseed 1\nscene Program_Test\nframe-time 0.016666668\n");
  const RunResult both = run("--replay '" + rec + "' --scene MainMenu");
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.errors.find("--replay"), std::string::npos);
}

// A PNG's width and height, from its header.
std::pair<int, int> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // Zeroed, so a file that is missing or too short gives sizes that cannot match instead of stray
  // memory.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers have their highest byte first. A height of 1080 is stored as 0, 0, 4, 56, which
  // gives 4 * 256 + 56.
  auto big = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {big(16), big(20)};
}

TEST_F(ProgramTest, ScreenshotsTakeTheWindowSizeAsked) {
  // The size text serves both as the option's value and as the name of the picture folder, so the
  // second run cannot be judged by the first one's picture.
  for (auto [size, width, height] : {std::tuple{"1024x768", 1024, 768}, std::tuple{"3840x1080", 3840, 1080}}) {
    const std::string dir = path(size);
    const RunResult r =
        run(std::string("--headless --seed 1 --scene MainMenu --seconds 0.1 --screenshot-every 0.1 --window-size ") +
            size + " --screenshots '" + dir + "'");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(pngSize(dir + "/shot_000000.png"), std::make_pair(width, height)) << size;
  }
}

TEST_F(ProgramTest, ScreenshotsAreWrittenWhenHeadless) {
  const std::string script = file("shot.script", "at 0.1 screenshot first.png\nat 0.2 quit\n");
  // Script pictures and periodic ones share one folder. The run quits at 0.2 s, after the periodic
  // pictures at 0 and 0.15 s and before the one due at 0.3 s.
  const RunResult r = run("--headless --seed 1 --scene MainMenu --script '" + script + "' --screenshots '" +
                          path("shots") + "' --screenshot-every 0.15");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(fs::is_regular_file(path("shots/first.png")));
  EXPECT_TRUE(fs::is_regular_file(path("shots/shot_000000.png")));
  // The number is the frame, not a count of pictures: at 60 frames a second, 0.15 s is frame 9.
  EXPECT_TRUE(fs::is_regular_file(path("shots/shot_000009.png")));
}

TEST_F(ProgramTest, AutoplayOptionsAreChecked) {
  // --runs and --autoplay-vary mean nothing without --autoplay, zero runs are no run, autoplay
  // picks its own scenes, and one recording file cannot hold two runs.
  for (const char* bad : {"--runs 3", "--autoplay-vary", "--autoplay --runs 0", "--autoplay --scene Level_1",
                          "--autoplay --runs 2 --record r.rec"}) {
    const RunResult r = run(std::string("--headless ") + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_FALSE(r.errors.empty()) << bad;
  }
}

TEST_F(ProgramTest, AutoplayCutShortSaysWhereItGotAndPicturesEachBeat) {
  // Eleven seconds reach the level and the flashlight, not the end: the run is not a
  // finished one, and the exit code says so.
  const RunResult r = run("--headless --autoplay --seed 1 --seconds 11 --settings-dir '" + path("settings") +
                          "' --screenshots '" + path("beats") + "'");
  EXPECT_EQ(r.exitCode, 1) << r.errors;
  EXPECT_TRUE(r.has("autoplay: t=1.517 clicked Play"));
  const auto beats = r.starting("autoplay: t=");
  // Matches the end of the line only, as the time of the pick-up is not fixed here. The size test
  // comes first because the subtraction is unsigned and would wrap round on a line shorter than
  // the ending.
  EXPECT_TRUE(std::any_of(beats.begin(), beats.end(), [](const std::string& l) {
    const std::string end = " picked up Flashlight";
    return l.size() > end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0;
  }));
  const auto ends = r.starting("autoplay: stuck at ");
  // Running out of time is reported as being stuck, once, and the summary counts it under the same
  // heading.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(r.has("autoplay: 1 runs: 0 finished, 0 caught, 0 died, 1 stuck (seeds 1; stuck: 1)"));
  // A picture's name is made of the seed, the beat's number and its label with the spaces turned
  // into hyphens.
  EXPECT_TRUE(fs::is_regular_file(path("beats/seed1_01_clicked-Play.png")));
  EXPECT_TRUE(fs::is_regular_file(path("beats/seed1_02_in-Level-1.png")));
}

// A windowed run (offscreen, so it runs with the screenshot tests) holds to the player's
// frame cap: a hash is asked for every frame, so the hashes count the frames. How fast
// the frames come without a cap depends on the machine; the cap is an upper bound.
TEST_F(ProgramTest, ScreenshotRunHoldsToTheChosenFrameCap) {
  // file() does not create folders, so this one must exist before the settings are written.
  fs::create_directories(path("settings"));
  file("settings/settings.json",
       "{\"ints\": {\"Frame Cap\": 0, \"VSync\": 1, \"Window Width\": 640, \"Window Height\": 360}, "
       "\"floats\": {}}\n");
  // 0.005 s is shorter than a frame at 30 a second (about 0.033 s), so a new hash is due at each
  // frame.
  const RunResult r = run("--scene MainMenu --seconds 2 --hash-every 0.005 --settings-dir '" + path("settings") + "'",
                          "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  const std::size_t frames = r.starting("hash ").size();
  // Kept low so that a slow machine passes; it only rules out a run that drew next to nothing.
  EXPECT_GE(frames, 5u);
  // Two seconds at 30 frames make 60, and the 3 more leave room for the frame at the start and for
  // rounding. Running at 60 frames a second would give about 120 and fail.
  EXPECT_LE(frames, 30u * 2 + 3) << "30 frames a second";
}

}  // namespace
