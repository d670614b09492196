// Hostile input from outside the program: files, scripts, recordings and options built to
// crash it, hang it or fill memory. Each must be refused before the run, with exit 2 and a
// short clear message, in bounded time and memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kAddressCap = "";
#else
constexpr const char* kAddressCap = "ulimit -v 6000000; ";
#endif

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (std::string("dimlight_hostile_") + info->name() + "_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // A hang or a runaway allocation must show as a failure, not stall the suite: the run
  // gets 60 s and about 6 GB of address space (not under AddressSanitizer, whose shadow
  // memory needs far more address space than any cap would allow). Headless unless
  // `environment` names a video driver for a windowed run.
  Outcome run(const std::string& arguments, const std::string& environment = "") {
    const std::string command = std::string(kAddressCap) +
                                "timeout -s KILL 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                environment + " '" DIMLIGHT_BINARY "' " + (environment.empty() ? "--headless " : "") +
                                "--settings-dir '" + (dir_ / "settings").string() + "' " + arguments + " 2>&1";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) o.output.append(buffer, n);
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
  }
  std::string settingsText() const {
    std::ifstream in(dir_ / "settings" / "settings.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

const std::string kRecordingHead = "dimlight recording 1\ncontent x\nseed 1\nscene MainMenu\nframe-time 0.016666668\n";

TEST_F(HostileInput, IsRefusedWithExitTwoAndAShortMessage) {
  const std::string deep(50000, '[');
  const std::string huge(200000, 'x');
  fs::create_directories(dir_ / "a_folder.scene.json");
  struct Case {
    std::string name;
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"a recording's deeply nested value",
       "--replay " + file("deep.rec", kRecordingHead + "0 set [\"A\", \"B.c\", " + deep + "]\n"), "recording:6: set:"},
      {"a recording's frame far in the future",
       "--replay " + file("far.rec", kRecordingHead + "9223372036854775808 press <Keyboard>/e\n"), "recording:6:"},
      {"a recording's unknown control",
       "--replay " + file("control.rec", kRecordingHead + "0 press <Keyboard>/nokey\n"), "recording:6:"},
      {"a recording's absurd frame time", "--replay " + file("dt.rec", "dimlight recording 1\nframe-time 3e38\n"),
       "recording:2: frame-time"},
      {"a device as the scene", "--scene /dev/zero", "is not a regular file"},
      {"a folder as the scene", "--scene " + (dir_ / "a_folder.scene.json").string(), "is a directory"},
      {"a hash period below a frame", "--hash-every 1e-20 --seconds 1", "shorter than one frame"},
      {"a picture period below a frame", "--screenshot-every 1e-300 --screenshots " + dir_.string() + " --seconds 1",
       "shorter than one frame"},
      {"a run of 1e300 seconds", "--seconds 1e300", "beyond the longest run"},
      {"a script time of 1e300", "--script " + file("far.script", "at 1e300 press <Keyboard>/e\n"),
       "script:1: the time 1e300 is beyond the longest run"},
      {"a NUL byte in a script", "--script " + file("nul.script", std::string("at 0 pre\0ss <Keyboard>/e\n", 25)),
       "unknown command \"pre\\0ss\""},
      {"a 200 KB value in a script", "--script " + file("huge.script", "at 0 set Player A.b " + huge + "\n"),
       "(200000 characters)"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.arguments);
    EXPECT_EQ(o.exitCode, 2) << c.name << ":\n" << o.output.substr(0, 2000);
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.name << ":\n" << o.output.substr(0, 2000);
    EXPECT_LT(o.output.size(), 2000u) << c.name << ": the message quotes the input in part, not whole";
  }
}

// Pictures asked for at the very end of a run are taken, and a picture that cannot be
// written ends the run with 2.
TEST_F(HostileInput, ScreenshotsDueAtTheLastFrameAreSaved) {
  const fs::path shots = dir_ / "shots";
  const Outcome last = run("--scene MainMenu --screenshots " + shots.string() + " --script " +
                           file("last.script", "at 0.5 screenshot last.png\n"));
  EXPECT_EQ(last.exitCode, 0) << last.output;
  EXPECT_TRUE(fs::exists(shots / "last.png")) << last.output;

  const Outcome every =
      run("--scene MainMenu --seconds 0.5 --screenshot-every 0.25 --screenshots " + (dir_ / "every").string());
  EXPECT_EQ(every.exitCode, 0) << every.output;
  std::size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "every")) pictures += entry.path().extension() == ".png";
  EXPECT_EQ(pictures, 3u) << "0, 0.25 and 0.5 s";

  const Outcome bad = run("--scene MainMenu --screenshots " + shots.string() + " --script " +
                          file("bad.script", "at 0.5 screenshot no/such/folder/x.png\n"));
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_NE(bad.output.find("screenshot"), std::string::npos) << bad.output;
}

// Faults of the machine around the game: each run keeps going or stops with a clear
// message, and the settings on disk stay as they were.
TEST_F(HostileInput, FaultsAroundTheGameLoseNoSetting) {
  fs::create_directories(dir_ / "settings");
  std::ofstream(dir_ / "settings" / "settings.json") << R"({"ints": {}, "floats": {"Music Volume": -6}})";
  const std::string settings = settingsText();

  // The focus lost a hundred times in ten seconds of play: the pause menu comes and goes,
  // the run goes on to its end.
  std::string script;
  for (int i = 0; i < 100; ++i) script += "at " + std::to_string(0.5 + i * 0.1) + " focus-lost\n";
  const Outcome focus = run("--scene Level_1 --seconds 11 --script " + file("focus.script", script));
  EXPECT_EQ(focus.exitCode, 0) << focus.output.substr(0, 2000);
  EXPECT_EQ(settingsText(), settings);
}

// Windowed runs on a machine short of a sound card or of GL 3.3 (these draw through Mesa,
// so the sanitizer pass runs them with the GL tests).
TEST_F(HostileInput, WindowFaultsPlaySilentlyOrStopWithAClearMessage) {
  fs::create_directories(dir_ / "settings");
  std::ofstream(dir_ / "settings" / "settings.json") << R"({"ints": {}, "floats": {"Music Volume": -6}})";
  const std::string settings = settingsText();

  // No sound card: a windowed run plays silently and says so once, in one line.
  const Outcome silent = run("--scene MainMenu --seconds 1", "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none");
  EXPECT_EQ(silent.exitCode, 0) << silent.output;
  EXPECT_NE(silent.output.find("silent"), std::string::npos) << silent.output;

  // No GL 3.3: a clear message and 2, not a crash.
  const Outcome oldGl = run("--scene MainMenu --seconds 1", "SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0");
  EXPECT_EQ(oldGl.exitCode, 2) << oldGl.output;
  EXPECT_NE(oldGl.output.find("3.3"), std::string::npos) << oldGl.output;
  EXPECT_EQ(settingsText(), settings);
}

}  // namespace
