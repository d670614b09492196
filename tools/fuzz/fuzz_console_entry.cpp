// libFuzzer target: any bytes as what a player types into the security console, one entry
// a line, each ended with Enter, with time passing between them. The console answers
// every entry on its screen and never crashes; its state stays one of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"
#include "support/game_world.h"

namespace {

struct Station {
  dltest::GameWorld world;
  game::SecurityCheck* console = nullptr;
  int inputs = 0;
  void load() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/console/station.scene.json");
    console = world.scene().find("Console")->find<game::SecurityCheck>();
    pass(10);  // past the start-up log, to where entries are read
  }
  // Time passes in frames of up to 0.1 s, the longest frame the game accepts: waits cost a
  // few frames each, so the fuzzer spends its time on entries rather than on idle frames.
  void pass(float seconds) {
    while (seconds > 0) {
      const float frame = std::min(seconds, 0.1f);
      world.ctx.clock.setFixedFrameTime(frame);
      world.frame();
      seconds -= frame;
    }
    world.ctx.clock.setFixedFrameTime(1.0f / 60.0f);
    world.ctx.log.clearCaptured();  // a long run would otherwise keep every line logged
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Station station;
  // A fresh console now and then, so long runs see the start-up and the early pages too.
  if (station.inputs++ % 256 == 0) station.load();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string entry(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    station.console->OnUserInputEnter(entry);
    // A frame after each entry; a leading digit lets that many tenths of a second pass, so
    // messages time out.
    station.pass(!entry.empty() && entry[0] >= '0' && entry[0] <= '9' ? (entry[0] - '0') * 0.1f : 1.0f / 60.0f);
  }
  return 0;
}
