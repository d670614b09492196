// dimlight: the program. Parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay_session.h"
#include "app/cli_options.h"
#include "app/program_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  dlapp::ParsedCommandLine cli = dlapp::parseCommandLine(arguments, DIMLIGHT_VERSION, DIMLIGHT_CONTENT_DIR);
  if (cli.exitCode) {
    std::fputs(cli.message.c_str(), cli.messageIsError ? stderr : stdout);
    return *cli.exitCode;
  }
  if (cli.options.autoplay) return dlapp::autoplay::runAutoplay(cli.options, DIMLIGHT_VERSION);
  dlapp::ProgramRun run(std::move(cli.options), DIMLIGHT_VERSION);
  return run.run();
}
