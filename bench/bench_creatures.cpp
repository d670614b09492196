// Frames of Test_Creature with creatures standing in view: each starts a camera tremor
// every frame (about thirty overlap per creature), so this measures the shaker at the rate
// the chase asks of it, on top of the rest of the frame.
#include <benchmark/benchmark.h>

#include "engine/core/object_copy.h"
#include "engine/core/scene.h"
#include "engine/shake/camera_shaker.h"
#include "support/game_world.h"

namespace {

void BM_FrameWithCreatures(benchmark::State& state) {
  dltest::GameWorld world;
  world.ctx.log.setCapture(false);
  world.load("Test_Creature");
  const dl::ObjectTemplate* creature =
      world.ctx.assets.get<dl::ObjectTemplate>("templates/Creature.template.json").get();
  // Out of every spawner, in the dark: the creatures stand and tremble, nobody is caught.
  world.scene().find("Player")->setPosition({-24, 0, 0});
  for (int i = 0; i < state.range(0); ++i)
    world.scene().spawn(*creature->root, {-30.0f + static_cast<float>(i), 0, 0}, dl::Quat{});
  world.seconds(1);  // the overlapping tremors reach their steady count
  for (auto _ : state) world.frame();
  state.counters["shakes"] =
      static_cast<double>(world.scene().find("Main Camera")->find<dl::CameraShaker>()->activeShakes());
}
BENCHMARK(BM_FrameWithCreatures)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
