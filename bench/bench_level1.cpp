// One headless frame of Level_1 (logic, physics, tweens, animation, null audio; no
// drawing): the player walking through the entrance hall. Heap allocations inside the
// timed frames are counted through a global operator new (allocs_per_frame).
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "support/allocation_count.h"
#include "support/game_world.h"

namespace {

void BM_Level1Frame(benchmark::State& state) {
  dltest::GameWorld world;
  world.ctx.log.setCapture(false);
  world.load("Level_1");
  world.devices->press("<Keyboard>/d");
  world.seconds(1);
  int frames = 0;
  const std::size_t before = dlbench::allocationCount();
  for (auto _ : state) {
    world.frame();
    // Turn back and forth so the walk stays inside the level.
    if (++frames % 240 == 0) {
      const bool right = (frames / 240) % 2 == 0;
      world.devices->release(right ? "<Keyboard>/a" : "<Keyboard>/d");
      world.devices->press(right ? "<Keyboard>/d" : "<Keyboard>/a");
    }
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(dlbench::allocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = static_cast<double>(world.scene().findAllComponents<dl::Component>().size());
  state.counters["tweens"] = static_cast<double>(dl::tweens(world.scene()).poolSize());
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
