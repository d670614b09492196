// Input reaches a scene at the start of the frame: a behaviour's frame step already
// sees what was performed in that frame.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_phase_system.h"
#include "input_fixture.h"

namespace {

class Watcher : public dl::Behaviour {
 public:
  dl::ActionSet* set = nullptr;
  std::uint64_t performedInFrame = 0;
  std::vector<std::uint64_t> seenInFrameStep;

  void onCreate() override {
    set->findAction("Use")->performed.subscribe(
        *this, [this](const dl::ActionContext&) { performedInFrame = clock().frameCount(); });
  }
  void onFrame() override {
    if (performedInFrame == clock().frameCount()) seenInFrameStep.push_back(performedInFrame);
  }
};

TEST(InputPhase, FrameStepSeesTheActionPerformedEarlierInTheSameFrame) {
  dl::EngineContext ctx;
  dl::InputDevices& devices = dl::installInput(ctx);
  EXPECT_EQ(&dl::installInput(ctx), &devices);
  auto set = dl::ActionSet::fromJson(dltest::kTestDefinition, "test.json");
  set->attach(devices);
  set->enable();

  dl::Scene scene("Test", ctx);
  ctx.prepareScene(scene);
  auto& watcher = scene.create("W").add<Watcher>();
  watcher.set = set.get();
  scene.tick(1.0f / 60);

  devices.press("<Keyboard>/e");
  scene.tick(1.0f / 60);
  EXPECT_EQ(watcher.seenInFrameStep, (std::vector<std::uint64_t>{ctx.clock.frameCount()}));

  // A second scene in the same frame does not deliver twice (edges stay for the frame).
  devices.pointerDown();
  scene.tick(1.0f / 60);
  dl::Scene other("Other", ctx);
  ctx.prepareScene(other);
  other.runFrame();
  EXPECT_TRUE(devices.pointer().wentDown);
}

}  // namespace
