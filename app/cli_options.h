// The command line of the dimlight program: what a player, a tester or a script asks of
// one run. Parsing never exits the process; the caller decides what to print and return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dlapp {

struct ProgramOptions {
  std::optional<std::string> scene;  // a scene name from the project, or a scene file
  bool headless = false;
  std::optional<std::uint64_t> seed;
  std::optional<double> seconds;  // of unscaled run time
  std::optional<std::string> script;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<double> hashEvery;
  std::optional<double> screenshotEvery;
  std::optional<std::string> screenshotDir;
  std::optional<std::string> readabilityOf;  // an object path: measured in each screenshot
  std::optional<std::string> settingsDir;
  // "WIDTHxHEIGHT": the window's size, also of a headless run's pictures (default 1280x720).
  std::optional<std::string> windowSize;
  bool traceAudio = false;
  // The autoplay plays from the main menu to the credits: `runs` fresh runs on seeds
  // from `seed` on, with `autoplayVary` taking the level's optional orders.
  bool autoplay = false;
  int runs = 1;
  bool autoplayVary = false;
  // Lets the sound and video libraries' own messages through, and says where the content
  // was found.
  bool verbose = false;
  std::optional<std::string> content;  // --content DIR, as given
  std::string contentDir;              // where project.json and the scenes are (found after parsing)
  std::string executable;              // the running program, for the commands advice names
};

struct ParsedCommandLine {
  ProgramOptions options;
  // When set, the program ends at once with this code after printing `message`
  // (--help and --version give 0; bad arguments 2).
  std::optional<int> exitCode;
  std::string message;
  bool messageIsError = false;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& version);

// A seed as the command line writes it: decimal digits only, 0 to 2^64-1.
std::optional<std::uint64_t> parseSeed(const std::string& text);

struct WindowSize {
  int width = 0, height = 0;
};
// "1024x768": both at least 320x240 and at most 16384; empty for anything else.
std::optional<WindowSize> parseWindowSize(const std::string& text);

}  // namespace dlapp
