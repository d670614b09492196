// Input delivery: one frame's queued key and stick changes applied and announced to the
// player's action set, with a receiver on every phase.
#include <benchmark/benchmark.h>

#include "game/InputSystem/PlayerInput.h"

namespace {

void BM_DeliverFrameOfPlayerInput(benchmark::State& state) {
  dl::InputDevices devices;
  game::PlayerInput input(&devices);
  input.Player().Enable();
  int calls = 0;
  // The lambda counts into a local by reference, which works because input is not used beyond this
  // function.
  for (dl::Action* a : input.actions()) a->performed.subscribe([&](const dl::ActionContext&) { ++calls; });
  const int pad = devices.attachInjectedGamepad();
  std::uint64_t frame = 0;
  const auto changes = state.range(0);
  for (auto _ : state) {
    // Even passes use E and odd ones D, each pressed and released within the same frame; the
    // stick's x goes through 0, 0.5 and 1.
    for (int i = 0; i < changes; ++i) {
      devices.press(i % 2 ? "<Keyboard>/d" : "<Keyboard>/e");
      devices.release(i % 2 ? "<Keyboard>/d" : "<Keyboard>/e");
      devices.setStick("<Gamepad>/leftStick", {static_cast<float>(i % 3) * 0.5f, 0}, pad);
    }
    devices.deliverFrame(++frame, 0);
  }
  benchmark::DoNotOptimize(calls);
  // A pass queues three changes (press, release, stick), so Arg(16) counts 48 items per frame.
  state.SetItemsProcessed(state.iterations() * changes * 3);
}
BENCHMARK(BM_DeliverFrameOfPlayerInput)->Arg(1)->Arg(16)->Arg(256);

// Building and destroying the action set, without devices.
void BM_BuildPlayerInputFromDefinition(benchmark::State& state) {
  for (auto _ : state) {
    game::PlayerInput input;
    benchmark::DoNotOptimize(&input);
  }
}
BENCHMARK(BM_BuildPlayerInputFromDefinition);

}  // namespace

BENCHMARK_MAIN();
