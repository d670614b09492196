// Costs of the physics world: one overlap query among 200 colliders, one fixed step.
#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace {

// 200 static colliders on a 20 x 10 grid one metre apart, boxes and circles in turn.
struct GridScene {
  dl::EngineContext ctx;
  dl::Scene scene{"Grid", ctx};
  dl::PhysicsWorld& world = scene.addSystem<dl::PhysicsWorld>(scene);
  GridScene() {
    for (int i = 0; i < 200; ++i) {
      auto& o = scene.create("Collider");
      o.setPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
      o.setLayer(i % 4);
      if (i % 2)
        o.add<dl::CollisionBox>().size = {0.6f, 0.6f};
      else
        o.add<dl::CollisionCircle>().radius = 0.3f;
    }
    scene.start();
  }
};

void BM_OverlapCircleAmong200Colliders(benchmark::State& state) {
  GridScene grid;
  std::size_t found = 0;
  for (auto _ : state) {
    auto hits = grid.world.overlapCircleAll({9.5f, 4.5f}, 1.5f, dl::LayerMask::all());
    found = hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapCircleAmong200Colliders);

// The first query of a frame also brings all 200 placements up to date.
void BM_OverlapCircleWithFrameSync(benchmark::State& state) {
  GridScene grid;
  for (auto _ : state) {
    grid.world.syncPlacements();
    auto hits = grid.world.overlapCircleAll({9.5f, 4.5f}, 1.5f, dl::LayerMask::all());
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapCircleWithFrameSync);

// 50 dynamic crates falling into piles on a floor between two walls.
void BM_FixedStepWith50Bodies(benchmark::State& state) {
  dl::EngineContext ctx;
  dl::Scene scene{"Crates", ctx};
  auto& world = scene.addSystem<dl::PhysicsWorld>(scene);
  auto wall = [&](dl::Vec2 at, dl::Vec2 size) {
    auto& o = scene.create("Wall");
    o.setPosition(dl::Vec3(at));
    o.add<dl::CollisionBox>().size = size;
  };
  wall({0, 0}, {30, 1});
  wall({-15, 10}, {1, 20});
  wall({15, 10}, {1, 20});
  for (int i = 0; i < 50; ++i) {
    auto& o = scene.create("Crate");
    o.setPosition({static_cast<float>(i % 10) * 2 - 9, 1 + static_cast<float>(i / 10) * 1.5f, 0});
    o.add<dl::CollisionBox>().size = {0.8f, 0.8f};
    o.add<dl::PhysicsBody>();
  }
  scene.start();
  for (auto _ : state) world.fixedStep(scene, dl::Clock::kFixedStep);
}
BENCHMARK(BM_FixedStepWith50Bodies);

}  // namespace

BENCHMARK_MAIN();
