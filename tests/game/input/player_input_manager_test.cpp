// PlayerInputManager in a running scene: the action set is built in the wake step, so
// creation steps can subscribe, and frame steps see the actions of their own frame.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_phase_system.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/register_types.h"

using game::PlayerInputManager;

namespace {

// Finds the player's manager in its creation step and counts Interact presses, as the
// game's interactables do.
class InteractCounter : public dl::Behaviour {
 public:
  int presses = 0;
  dl::Vec2 movementInFrame;
  PlayerInputManager* manager = nullptr;

  void onCreate() override {
    manager = scene()->findWithTag("Player")->find<PlayerInputManager>();
    manager->playerInput->Player().Interact().performed.subscribe(*this,
                                                                  [this](const dl::ActionContext&) { ++presses; });
  }
  void onFrame() override { movementInFrame = manager->playerInput->Player().Movement().value<dl::Vec2>(); }
};

struct ManagerScene : ::testing::Test {
  dl::EngineContext ctx;
  dl::InputDevices& devices = dl::installInput(ctx);
  dl::Scene scene{"Level", ctx};
  dl::SceneObject& player = scene.create("Player");

  ManagerScene() {
    ctx.prepareScene(scene);
    player.setTag("Player");
  }
  void frame() { scene.tick(1.0f / 60); }
};

TEST_F(ManagerScene, WakeBuildsAndEnablesSoCreationStepsCanSubscribe) {
  // The counter comes first in the scene, so only the wake-before-create order saves it.
  auto& counter = scene.create("Door").add<InteractCounter>();
  auto& manager = player.add<PlayerInputManager>();
  frame();
  ASSERT_NE(manager.playerInput, nullptr);
  EXPECT_TRUE(manager.playerInput->Player().enabled());

  devices.press("<Keyboard>/e");
  devices.press("<Keyboard>/a");
  frame();
  EXPECT_EQ(counter.presses, 1);
  EXPECT_EQ(counter.movementInFrame, (dl::Vec2{-1, 0}));  // read in the same frame
  devices.release("<Keyboard>/e");
  frame();
  devices.press("<Gamepad>/buttonWest");
  frame();
  EXPECT_EQ(counter.presses, 2);
}

TEST_F(ManagerScene, InstanceSetBeforeWakeIsKeptAndOnlyEnabled) {
  auto& manager = player.add<PlayerInputManager>();
  manager.playerInput = std::make_unique<game::PlayerInput>(&devices);
  const game::PlayerInput* preset = manager.playerInput.get();
  EXPECT_FALSE(preset->asset().findMap("Player")->enabled());
  frame();
  EXPECT_EQ(manager.playerInput.get(), preset);
  EXPECT_TRUE(manager.playerInput->asset().findMap("Player")->enabled());
}

TEST_F(ManagerScene, RegisteredByNameAndACopyBuildsItsOwnInstance) {
  game::registerGameTypes();
  const dl::TypeInfo* info = dl::TypeRegistry::global().find("PlayerInputManager");
  ASSERT_NE(info, nullptr);
  auto& manager = player.add<PlayerInputManager>();
  frame();
  dl::SceneObject& copy = scene.spawn(player);
  frame();
  auto* copied = copy.find<PlayerInputManager>();
  ASSERT_NE(copied->playerInput, nullptr);
  EXPECT_NE(copied->playerInput.get(), manager.playerInput.get());
}

}  // namespace
