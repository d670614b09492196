// Tween runner costs: one frame of many live float tweens, starting many tweens, and the
// same update written as a bare loop over plain records, as the baseline to compare with.
// Heap allocations inside the timed region are counted through a global operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/shake/camera_shaker.h"
#include "engine/shake/shake_system.h"
#include "engine/tween/tween_runner.h"
#include "support/allocation_count.h"

namespace {

struct Dial : dl::Component {
  float value = 0;
};

// Many dials on objects, as tween targets; several tweens share each dial.
struct Targets {
  std::vector<std::unique_ptr<dl::SceneObject>> objects;
  std::vector<Dial*> dials;
  explicit Targets(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      objects.push_back(std::make_unique<dl::SceneObject>("D"));
      dials.push_back(&objects.back()->add<Dial>());
    }
  }
};

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1.0e6f;  // no tween ends during a run

// Setters as behaviours write them: a captureless lambda.
constexpr auto setDial = [](Dial& d, float v) { d.value = v; };

void reportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(dlbench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_UpdateFloatTweens(benchmark::State& state, dl::Ease ease) {
  const auto tweens = static_cast<std::size_t>(state.range(0));
  Targets targets(static_cast<std::size_t>(state.range(1)));
  dl::TweenRunner runner;
  runner.setCapacity(tweens, 50);
  for (std::size_t i = 0; i < tweens; ++i)
    runner.start<float>(*targets.dials[i % targets.dials.size()], 0.0f, 1.0f, kLong, setDial).ease(ease);
  runner.advance(kFrame, kFrame);  // warm
  const std::size_t before = dlbench::allocationCount();
  for (auto _ : state) runner.advance(kFrame, kFrame);
  reportAllocations(state, before);
  benchmark::DoNotOptimize(targets.dials.front()->value);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tweens));
}
BENCHMARK_CAPTURE(BM_UpdateFloatTweens, Linear, dl::Ease::Linear)
    ->Args({100000, 1000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UpdateFloatTweens, DefaultEase, dl::kDefaultEase)
    ->Args({100000, 1000})
    ->Args({100000, 100000})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UpdateFloatTweens, InOutSine, dl::Ease::InOutSine)
    ->Args({100000, 1000})
    ->Unit(benchmark::kMicrosecond);

// Starting tweens into a warm pool: the getter reads the start value, the setter is a
// captureless function. The runner is rebuilt outside the timed region.
void BM_StartFloatTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Targets targets(1000);
  std::size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto runner = std::make_unique<dl::TweenRunner>();
    runner->setCapacity(count, 50);
    const std::size_t before = dlbench::allocationCount();
    state.ResumeTiming();
    for (std::size_t i = 0; i < count; ++i) {
      Dial& d = *targets.dials[i % targets.dials.size()];
      runner->tween<float>(
          d, [](Dial& x) { return x.value; }, setDial, 1.0f, 0.25f);
    }
    state.PauseTiming();
    allocations += dlbench::allocationCount() - before;
    runner.reset();
    state.ResumeTiming();
  }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_StartFloatTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// --- baseline: the same update written by hand ---

// What the runner is measured against: a vector of plain records, each a target pointer
// and a linear lerp, with nothing else (no liveness, no easing choice, no setter call).
struct BareTween {
  Dial* target;
  float from, to, progress, rate;
};

void BM_Baseline_BareLoop(benchmark::State& state) {
  const auto tweens = static_cast<std::size_t>(state.range(0));
  Targets targets(static_cast<std::size_t>(state.range(1)));
  std::vector<BareTween> list;
  list.reserve(tweens);
  for (std::size_t i = 0; i < tweens; ++i)
    list.push_back({targets.dials[i % targets.dials.size()], 0.0f, 1.0f, 0.0f, 1 / kLong});
  const std::size_t before = dlbench::allocationCount();
  for (auto _ : state) {
    for (BareTween& t : list) {
      t.progress = std::min(t.progress + kFrame * t.rate, 1.0f);
      t.target->value = t.from + (t.to - t.from) * t.progress;
    }
    benchmark::ClobberMemory();
  }
  reportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tweens));
}
BENCHMARK(BM_Baseline_BareLoop)->Args({100000, 1000})->Args({100000, 100000})->Unit(benchmark::kMicrosecond);

// --- camera shake: a new shake every frame for a minute, as a creature does ---

// One iteration is 60 s of 60 frames a second, starting 200 shakes a second (0.6 s each).
// The counters compare the last second with the second (the first one ramps up): frame cost, live shakes, the
// shaker's storage and heap allocations once warm.
void BM_ShakerSixtySecondsAt200PerSecond(benchmark::State& state) {
  dl::ShakeParams params;
  params.layers = {{12, 1}, {27, 0.5f}};
  params.envelope = {0.1f, 0.1f, 0.4f};
  double firstSecondNs = 0, lastSecondNs = 0;
  std::size_t liveAtEnd = 0, capacityAfterOneSecond = 0, capacityAtEnd = 0, warmAllocations = 0;
  std::int64_t started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dl::EngineContext ctx;
    ctx.clock.setFixedFrameTime(1.0f / 60.0f);
    dl::Scene scene("Shake", ctx);
    dl::installShakes(ctx);
    ctx.prepareScene(scene);
    auto& shaker = scene.create("Camera").add<dl::CameraShaker>();
    scene.tick(0);
    state.ResumeTiming();
    double owed = 0;
    std::size_t warmStart = 0;
    firstSecondNs = lastSecondNs = 0;
    for (int frame = 0; frame < 3600; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      for (owed += 200.0 / 60.0; owed >= 1; owed -= 1, ++started) shaker.shake(params, 1.0f);
      scene.tick(0);
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      if (frame >= 60 && frame < 120) firstSecondNs += ns;  // past the ramp-up
      if (frame >= 3540) lastSecondNs += ns;
      if (frame == 59) {
        capacityAfterOneSecond = shaker.storageCapacity();
        warmStart = dlbench::allocationCount();
      }
    }
    warmAllocations = dlbench::allocationCount() - warmStart;
    liveAtEnd = shaker.activeShakes();
    capacityAtEnd = shaker.storageCapacity();
  }
  state.counters["second_second_us"] = firstSecondNs / 1000;
  state.counters["last_second_us"] = lastSecondNs / 1000;
  state.counters["live_shakes_at_end"] = static_cast<double>(liveAtEnd);
  state.counters["storage_after_1s"] = static_cast<double>(capacityAfterOneSecond);
  state.counters["storage_after_60s"] = static_cast<double>(capacityAtEnd);
  state.counters["allocs_after_warm"] = static_cast<double>(warmAllocations);
  state.SetItemsProcessed(started);
}
BENCHMARK(BM_ShakerSixtySecondsAt200PerSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
