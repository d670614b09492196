// One frame of animation for many objects, each walking (a looping sprite sequence, a
// float track, a placement part track and a footstep event) under a state machine with
// a bool-switched and a trigger transition.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation_state_machine.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/graph_loader.h"
#include "engine/core/scene.h"

namespace {

// An empty asset type: the sprite track has something to switch between, but no image is loaded or
// drawn.
struct BenchSprite {
  static constexpr const char* kAssetKind = "bench-sprite";
};

class BenchDrawer : public dl::Component {
 public:
  dl::AssetRef<BenchSprite> sprite;
  float opacity = 1;
  // These names are the part after the dot in kWalker's tracks, as in "BenchDrawer.opacity";
  // rename both together.
  static void describe(dl::TypeBuilder<BenchDrawer>& t) {
    t.field("sprite", &BenchDrawer::sprite);
    t.field("opacity", &BenchDrawer::opacity);
  }
};

class BenchFeet : public dl::Behaviour {
 public:
  int steps = 0;
  void Footstep() { ++steps; }
  static void describe(dl::TypeBuilder<BenchFeet>& t) { t.method("Footstep", &BenchFeet::Footstep); }
};

// isWalking starts true, so the machine can go from idle to walk without the benchmark setting
// anything. The eight walk frames at 12 per second last about 0.67 s, close to the last track keys
// at 0.66.
const char* kWalker = R"({
  "parameters": [ {"name": "isWalking", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"} ],
  "clips": [
    {"name": "idle", "frames": [{"field": "BenchDrawer.sprite", "fps": 1, "sprites": ["f0"]}]},
    {"name": "walk", "loop": true,
     "frames": [{"field": "BenchDrawer.sprite", "fps": 12, "sprites": ["f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7"]}],
     "tracks": [{"field": "BenchDrawer.opacity", "keys": [{"time": 0, "value": 1}, {"time": 0.33, "value": 0.8}, {"time": 0.66, "value": 1}]},
                {"field": "Placement.localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 0.33, "value": 0.05}, {"time": 0.66, "value": 0}]}],
     "events": [{"time": 0.1, "method": "Footstep"}, {"time": 0.43, "method": "Footstep"}]},
    {"name": "hit", "length": 0.3}
  ],
  "layers": [{ "default": "idle",
    "states": [ {"name": "idle", "clip": "idle"}, {"name": "walk", "clip": "walk"}, {"name": "hit", "clip": "hit"} ],
    "transitions": [ {"from": "idle", "to": "walk", "conditions": ["isWalking"]},
                     {"from": "walk", "to": "idle", "conditions": ["!isWalking"]},
                     {"from": "*", "to": "hit", "conditions": ["Hit"]},
                     {"from": "hit", "to": "idle", "exitTime": 1} ] }]
})";

// The library may call this function several times for each Arg while it looks for a steady
// iteration count, so everything above the loop is repeated but not timed.
void BM_AnimateWalkers(benchmark::State& state) {
  dl::registerAnimationTypes();
  dl::registerType<BenchDrawer>("BenchDrawer");
  dl::registerType<BenchFeet>("BenchFeet");
  dl::EngineContext ctx;
  dl::installAnimation(ctx);
  // Stores f0 to f7, the names the walk clip lists, before the graph is parsed against the same
  // assets.
  for (int i = 0; i < 8; ++i)
    ctx.assets.store(BenchSprite::kAssetKind, "f" + std::to_string(i), std::make_shared<BenchSprite>());
  auto graph = dl::parseAnimationGraph(kWalker, "walker.json", ctx.assets).graph;
  dl::Scene scene("Bench", ctx);
  ctx.prepareScene(scene);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& o = scene.create("Walker" + std::to_string(i));
    o.add<BenchDrawer>();
    o.add<BenchFeet>();
    // The graph is parsed once, and each walker is handed that same result.
    o.add<dl::AnimationStateMachine>().controller = dl::AssetRef<dl::AnimationGraph>{"walker.json", graph};
  }
  // A fixed step makes each iteration advance the animation by the same time, however fast the
  // machine is.
  ctx.clock.setFixedFrameTime(1.0f / 60.0f);
  // One whole tick before the timing, so that first-frame work stays out of the measurement.
  scene.tick(0);
  auto* system = scene.system<dl::AnimationSystem>();
  // Times only the clock step and the animation phase; the rest of a scene tick is left out.
  for (auto _ : state) {
    ctx.clock.beginFrame(0);
    system->advancePhase(scene);
  }
  // Counts one item per walker and frame, so the rates for 100 and 1000 walkers can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimateWalkers)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
