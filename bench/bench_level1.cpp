// One headless frame of Level_1 (logic, physics, tweens, animation, null audio; no
// drawing): the player walking through the entrance hall. Heap allocations inside the
// timed frames are counted through a global operator new (allocs_per_frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "support/game_world.h"

namespace {
std::atomic<std::size_t> gAllocations{0};
}

// Kept out of line: g++ otherwise pairs the inlined free() with operator new and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_Level1Frame(benchmark::State& state) {
  dltest::GameWorld world;
  world.ctx.log.setCapture(false);
  world.load("Level_1");
  world.devices->press("<Keyboard>/d");
  world.seconds(1);
  int frames = 0;
  const std::size_t before = gAllocations.load();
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
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = static_cast<double>(world.scene().findAllComponents<dl::Component>().size());
  state.counters["tweens"] = static_cast<double>(dl::tweens(world.scene()).poolSize());
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
