// dimlight: the program. Parses the command line and runs the game.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "game/register_types.h"

int main(int argc, char** argv) {
  CLI::App app{"dimlight: a side-view horror and puzzle game"};
  app.set_version_flag("--version", std::string("dimlight ") + DIMLIGHT_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  game::registerGameTypes();
  std::printf("dimlight %s\n", DIMLIGHT_VERSION);
  return 0;
}
