#include "app/cli_options.h"

#include <CLI/CLI.hpp>

#include <cmath>

namespace dlapp {
namespace {

// CLI11 accepts "nan" and "inf" for doubles; neither is a sensible number of seconds.
CLI::Validator positiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0)
          return "must be a number of seconds above 0, not " + text;
        return {};
      },
      "SECONDS>0");
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& version,
                                   const std::string& contentDir) {
  ParsedCommandLine parsed;
  ProgramOptions& o = parsed.options;
  o.contentDir = contentDir;

  CLI::App app{"dimlight: a side-view horror and puzzle game.\n"
               "Without options it opens a window and starts in the main menu.",
               "dimlight"};
  app.set_version_flag("--version", "dimlight " + version);
  app.get_formatter()->column_width(34);

  auto* scene = app.add_option("--scene", o.scene,
                               "Start in this scene: a name from content/project.json or a scene file's path")
                    ->type_name("NAME");
  app.add_flag("--headless", o.headless,
               "No window and no sound device; every frame lasts 1/60 s and runs as fast as it can");
  auto* seed = app.add_option("--seed", o.seed, "Seed of the random generator (otherwise one is drawn and printed)")
                   ->type_name("N");
  app.add_option("--seconds", o.seconds, "Stop after S seconds of run time (unscaled, from the start)")
      ->type_name("S")
      ->check(positiveSeconds());
  auto* script = app.add_option("--script", o.script, "Play an input script (see docs/program.md)")
                     ->type_name("FILE")
                     ->check(CLI::ExistingFile);
  auto* record = app.add_option("--record", o.record, "Record the run's input, seed, start scene and content version")
                     ->type_name("FILE");
  auto* replay = app.add_option("--replay", o.replay, "Replay a recorded run (needs no other option)")
                     ->type_name("FILE")
                     ->check(CLI::ExistingFile);
  app.add_option("--hash-every", o.hashEvery, "Print 'hash t=T HEX' of the active scene every S seconds")
      ->type_name("S")
      ->check(positiveSeconds());
  auto* every = app.add_option("--screenshot-every", o.screenshotEvery, "Save a PNG of the view every S seconds")
                    ->type_name("S")
                    ->check(positiveSeconds());
  auto* dir = app.add_option("--screenshots", o.screenshotDir, "Folder for the PNGs of --screenshot-every")
                  ->type_name("DIR");
  app.add_option("--settings-dir", o.settingsDir, "Where the settings are kept (default: $XDG_CONFIG_HOME/dimlight)")
      ->type_name("DIR");
  app.add_flag("--trace-audio", o.traceAudio, "Print one 'audio:' line per sound started");

  every->needs(dir);
  // A replay brings its own start scene, seed and input.
  replay->excludes(scene)->excludes(seed)->excludes(script)->excludes(record);

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.message = app.help();
  } catch (const CLI::CallForVersion&) {
    parsed.exitCode = 0;
    parsed.message = "dimlight " + version + "\n";
  } catch (const CLI::ParseError& e) {
    parsed.exitCode = 2;
    parsed.messageIsError = true;
    parsed.message = std::string("dimlight: ") + e.what() + "\nRun 'dimlight --help' for the options.\n";
  }
  return parsed;
}

}  // namespace dlapp
