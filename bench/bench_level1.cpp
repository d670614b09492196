// One headless frame of Level_1 (logic, physics, tweens, animation, null audio; no
// drawing): the player walking through the entrance hall.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "support/game_world.h"

namespace {

void BM_Level1Frame(benchmark::State& state) {
  dltest::GameWorld world;
  world.ctx.log.setCapture(false);
  world.load("Level_1");
  world.devices->press("<Keyboard>/d");
  world.seconds(1);
  int frames = 0;
  for (auto _ : state) {
    world.frame();
    // Turn back and forth so the walk stays inside the level.
    if (++frames % 240 == 0) {
      const bool right = (frames / 240) % 2 == 0;
      world.devices->release(right ? "<Keyboard>/a" : "<Keyboard>/d");
      world.devices->press(right ? "<Keyboard>/d" : "<Keyboard>/a");
    }
  }
  state.counters["objects"] = static_cast<double>(world.scene().findAllComponents<dl::Component>().size());
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
