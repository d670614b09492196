/*
 * Turns the argument list into options or into a message with an exit code. CLI11 fills the fields
 * first, then the seed text is converted, and last the options are checked against each other; the
 * first complaint is thrown as a CLI11 error, so syntax errors and bad combinations end in the
 * same handler. The seed and window size parsers accept plain digits only and return empty instead
 * of a corrected value.
 */
#include "app/cli_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <utility>

#include "app/run_limits.h"

namespace dlapp {
namespace {

// Checked after parsing rather than by CLI11 validators, which would crowd --help.
std::string checkOptions(const ProgramOptions& o) {
  auto seconds = [](const char* name, const std::optional<double>& v, double least) -> std::string {
    // Written as a negation so that NaN and infinity fail along with zero and negative numbers. An
    // option that was not given passes all three tests.
    if (v && !(std::isfinite(*v) && *v > 0)) return std::string(name) + " needs a number of seconds above 0";
    if (v && *v > kMaxRunSeconds) return std::string(name) + " is beyond the longest run (2592000 s, 30 days)";
    if (v && *v < least) return std::string(name) + " is shorter than one frame (1/240 s)";
    return {};
  };
  // The last value is the smallest allowed. For --seconds it is 0, which turns the frame test off,
  // as the first test has already refused anything not above 0.
  for (auto [name, value, least] :
       {std::tuple{"--seconds", &o.seconds, 0.0}, std::tuple{"--hash-every", &o.hashEvery, kShortestFrame},
        std::tuple{"--screenshot-every", &o.screenshotEvery, kShortestFrame}})
    if (std::string why = seconds(name, *value, least); !why.empty()) return why;
  for (auto [name, value] : {std::pair{"--script", &o.script}, std::pair{"--replay", &o.replay}}) {
    // With an error code the file test does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    if (*value && !std::filesystem::is_regular_file(**value, ec)) return std::string(name) + ": no file " + **value;
  }
  if (o.windowSize && !parseWindowSize(*o.windowSize))
    return "--window-size needs WIDTHxHEIGHT in pixels, from 320x240 to 16384x16384, not \"" + *o.windowSize + "\"";
  if (o.screenshotEvery && !o.screenshotDir) return "--screenshot-every needs --screenshots DIR";
  if (o.readabilityOf && o.readabilityOf->empty()) return "--readability needs an object path";
  // Compares with the default of 1, so --runs 1 without --autoplay passes unnoticed. With
  // --autoplay, a value below 1 gets through here and is refused further down.
  if (!o.autoplay && (o.runs != 1 || o.autoplayVary)) return "--runs and --autoplay-vary need --autoplay";
  if (o.autoplay && (o.script || o.replay || o.scene))
    return "--autoplay plays from the main menu by itself: leave out --script, --replay and --scene";
  if (o.runs < 1) return "--runs needs a number of runs of 1 or more";
  if (o.record && o.runs > 1) return "--record keeps one run: leave out --runs";
  if (o.replay && (o.scene || o.seed || o.script || o.record))
    return "--replay brings its own scene, seed and input: leave out --scene, --seed, --script and --record";
  return {};
}

}  // namespace

std::optional<std::uint64_t> parseSeed(const std::string& text) {
  // Digits only: stream parsing turns "-1" into 2^64-1 and saturates past the top.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only digits are left at this point, so what can still fail is the range: 18446744073709551616
  // is one too many and gives empty. Leading zeros are fine, "007" is 7.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
  // Splits at the first x. In "800x600x2" the second part is "600x2", which the digit test
  // refuses.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    // Five digits reach 99999 at most, which fits an int, so the conversion below cannot fail and
    // its result is not examined. The limit counts leading zeros too: "001024" is refused.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
  };
  const auto w = number(std::string_view(text).substr(0, x)), h = number(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < 320 || *h < 240 || *w > 16384 || *h > 16384) return std::nullopt;
  return WindowSize{*w, *h};
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& version) {
  ParsedCommandLine parsed;
  ProgramOptions& o = parsed.options;
  // Kept as text so that parseSeed, not the library's own number conversion, decides what a seed
  // may look like.
  std::optional<std::string> seedText;

  CLI::App app{
      "dimlight: a side-view horror and puzzle game.\n"
      "Without options it opens a window and starts in the main menu.",
      "dimlight"};
  app.set_version_flag("--version", "dimlight " + version);
  app.get_formatter()->column_width(34);

  app.add_option("--scene", o.scene, "Start in this scene: a name from content/project.json or a scene file's path")
      ->type_name("NAME");
  app.add_flag("--headless", o.headless,
               "No window and no sound device; every frame lasts 1/60 s and runs as fast as it can");
  app.add_option("--seed", seedText, "Seed of the random generator, 0 to 2^64-1 (otherwise one is drawn and printed)")
      ->type_name("N");
  app.add_option("--seconds", o.seconds, "Stop after S seconds of run time (unscaled, from the start)")->type_name("S");
  app.add_option("--script", o.script, "Play an input script (see docs/program.md)")->type_name("FILE");
  app.add_option("--record", o.record, "Record the run's input, seed, start scene and content version")
      ->type_name("FILE");
  app.add_option("--replay", o.replay, "Replay a recorded run (needs no other option)")->type_name("FILE");
  app.add_option("--hash-every", o.hashEvery, "Print 'hash t=T HEX' of the active scene every S seconds")
      ->type_name("S");
  app.add_option("--screenshot-every", o.screenshotEvery, "Save a PNG of the view every S seconds")->type_name("S");
  app.add_option("--screenshots", o.screenshotDir, "Folder for the PNGs of --screenshot-every and 'screenshot'")
      ->type_name("DIR");
  app.add_option("--readability", o.readabilityOf,
                 "With each screenshot, print how the object stands out from what is around it")
      ->type_name("OBJECT");
  app.add_option("--window-size", o.windowSize, "The window's size, also of headless pictures (1280x720)")
      ->type_name("WxH");
  app.add_option("--settings-dir", o.settingsDir, "Where the settings are kept (default: $XDG_CONFIG_HOME/dimlight)")
      ->type_name("DIR");
  app.add_flag("--trace-audio", o.traceAudio, "Print one 'audio:' line per sound started");
  app.add_flag("--autoplay", o.autoplay, "A bot plays from the main menu through Level_1 to the credits");
  app.add_option("--runs", o.runs, "With --autoplay: N runs, on seeds S, S+1, ... (each a fresh start)")
      ->type_name("N");
  app.add_flag("--autoplay-vary", o.autoplayVary, "With --autoplay: take the optional orders, chosen from the seed");
  app.add_option("--content", o.content,
                 "The game's content folder (otherwise $DIMLIGHT_CONTENT, then the installed or built-in one)")
      ->type_name("DIR");
  app.add_flag("--verbose", o.verbose, "Show the sound and video libraries' own messages, and where the content is");

  // CLI11 takes a vector of arguments from its back, so it expects them in reverse order, without
  // the program name.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
    if (seedText) {
      o.seed = parseSeed(*seedText);
      if (!o.seed)
        throw CLI::ValidationError("--seed needs a whole number from 0 to 18446744073709551615, got " + *seedText);
    }
    // Runs only after a successful parse and seed conversion, so a bad seed is reported before any
    // bad combination.
    if (std::string why = checkOptions(o); !why.empty()) throw CLI::ValidationError(why);
  } catch (const CLI::CallForHelp&) {
    // The help and version handlers must stay ahead of the ParseError one: both exceptions derive
    // from it, and asking for help would otherwise end with code 2.
    parsed.exitCode = 0;
    parsed.message = app.help();
  } catch (const CLI::CallForVersion&) {
    parsed.exitCode = 0;
    parsed.message = "dimlight " + version + "\n";
  } catch (const CLI::ParseError& e) {
    // The options may be partly filled by now, so callers must look at exitCode before using them.
    parsed.exitCode = 2;
    parsed.messageIsError = true;
    parsed.message = std::string("dimlight: ") + e.what() + "\nRun 'dimlight --help' for the options.\n";
  }
  return parsed;
}

}  // namespace dlapp
