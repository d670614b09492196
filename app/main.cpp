// dimlight: the program. Parses the command line, finds the content and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autoplay_session.h"
#include "app/cli_options.h"
#include "app/content_lookup.h"
#include "app/program_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  dlapp::ParsedCommandLine cli = dlapp::parseCommandLine(arguments, DIMLIGHT_VERSION);
  // A set exit code means parsing already settled the run, so no content is looked up; the message
  // goes out as it stands, with no newline added.
  if (cli.exitCode) {
    std::fputs(cli.message.c_str(), cli.messageIsError ? stderr : stdout);
    return *cli.exitCode;
  }
  dlapp::ProgramOptions& options = cli.options;
  // Must be set before the content lookup, which works from this path; ProgramRun later derives
  // its restart command from it too.
  options.executable = dlapp::runningExecutable(argv[0]);
  dlapp::ContentPlaces places;
  places.option = options.content;
  if (const char* dir = std::getenv("DIMLIGHT_CONTENT")) places.environment = dir;
  places.installed = dlapp::installedContentDir(options.executable, DIMLIGHT_INSTALLED_CONTENT);
  places.sourceTree = DIMLIGHT_SOURCE_CONTENT;
  dlapp::ContentFound content = dlapp::findContent(places);
  if (content.dir.empty()) {
    std::fprintf(stderr, "dimlight: %s\n", content.error.c_str());
    return dlapp::kExitBadInput;
  }
  options.contentDir = content.dir;
  if (options.autoplay) return dlapp::autoplay::runAutoplay(options, DIMLIGHT_VERSION);
  // The move guts what `options` refers to, so the autoplay branch has to come first and nothing
  // after may read it.
  dlapp::ProgramRun run(std::move(options), DIMLIGHT_VERSION);
  return run.run();
}
