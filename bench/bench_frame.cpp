// Cost of one frame of a scene of 1,000 objects, each with one behaviour whose routine is
// waiting: the baseline cost the engine core adds per behaviour per frame.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"

namespace {

class Idler : public dl::Behaviour {
 public:
  float accumulated = 0;
  void onCreate() override { startRoutine(Wait()); }
  void onFrame() override { accumulated += clock().deltaTime(); }

 private:
  dl::Routine Wait() {
    for (;;) co_await dl::wait(1000.0f);
  }
};

void BM_FrameOfIdleBehaviours(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  dl::EngineContext ctx;
  ctx.clock.setFixedFrameTime(1.0f / 60.0f);
  dl::Scene scene("Bench", ctx);
  for (int i = 0; i < count; ++i) scene.create("Object" + std::to_string(i)).add<Idler>();
  scene.tick(0);
  for (auto _ : state) scene.tick(0);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
