// The assists in the real Level_1: a death with checkpoints on comes back at the entrance
// of the last room entered with what was carried then, and without them the level starts
// anew; a creature's catch can be skipped like the dark's death; and on every screen shape
// a creature starts and ends its crossing outside the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "game/Scripts/Creature/Creature_Spawner.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/GameController/Checkpoints.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/PlayerCaught.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class Level1Assists : public ::testing::Test {
 protected:
  void start(bool checkpoints) {
    world.settingsStore->setInt(game::settings::kCheckpoints, checkpoints ? 1 : 0);
    world.load("Level_1");
    world.frame();
  }
  dl::SceneObject& player() { return *world.scene().find("Player"); }
  game::Sanity& sanity() { return *player().find<game::Sanity>(); }
  bool carriesFlashlight() { return world.scene().find("Player/FlashLight")->activeSelf(); }
  bool flashlightOnTheDesk() { return world.scene().find("EntranceHall/FlashlightItem") != nullptr; }
  void takeFlashlight() {
    player().setPosition({-5.6f, 0, 0});
    world.frames(5);
    world.devices->press("<Keyboard>/e");
    world.frame();
    world.devices->release("<Keyboard>/e");
    world.seconds(1);
    ASSERT_TRUE(carriesFlashlight());
  }
  // Into the office, dark until its switch, where the dark will kill.
  void enterTheOffice() {
    player().setPosition({40, 0, 0});
    world.frames(3);
  }
  void dieAndWaitForTheRestart() {
    world.scene().create("OldSceneMarker");
    sanity().sanity = 0;
    world.seconds(13.6f);
    ASSERT_EQ(world.scene().find("OldSceneMarker"), nullptr) << "the level did not start again";
  }
  const game::CheckpointStore& store() { return game::checkpointStore(world.ctx); }

  GameWorld world;
};

TEST_F(Level1Assists, WithCheckpointsADeathReturnsToTheLastRoomWithWhatWasCarried) {
  start(true);
  takeFlashlight();
  enterTheOffice();
  ASSERT_TRUE(store().saved.has_value());
  EXPECT_EQ(store().saved->room, "Office");
  dieAndWaitForTheRestart();
  world.frame();
  EXPECT_NEAR(player().position().x, 40, 0.05f);
  EXPECT_TRUE(carriesFlashlight());
  EXPECT_FALSE(flashlightOnTheDesk());
  EXPECT_GT(sanity().sanity, 99) << "the level's starting sanity, a moment into the dark office";
  EXPECT_FALSE(sanity().killPlayer);
  EXPECT_TRUE(player().find<game::Player_Movement>()->allow);
  const dl::SceneObject* camera = world.scene().findWithTag("MainCamera");
  EXPECT_NEAR(camera->position().x, 40, 1) << "the camera starts at the player";
  for (const std::string& line : world.ctx.log.captured())
    EXPECT_EQ(line.find("not loaded"), std::string::npos) << line;

  // A restart that is not a return (the pause menu's) begins the level itself again.
  world.scenes->reloadActive();
  world.frames(2);
  EXPECT_NEAR(player().position().x, -8, 0.05f);
  EXPECT_FALSE(carriesFlashlight());
  EXPECT_EQ(store().saved->room, "EntranceHall");
}

TEST_F(Level1Assists, WithoutCheckpointsADeathStartsTheLevelAnew) {
  start(false);
  takeFlashlight();
  enterTheOffice();
  EXPECT_FALSE(store().saved.has_value()) << "nothing is kept while the assist is off";
  dieAndWaitForTheRestart();
  world.frame();
  EXPECT_NEAR(player().position().x, -8, 0.05f);
  EXPECT_FALSE(carriesFlashlight());
  EXPECT_TRUE(flashlightOnTheDesk());
}

TEST_F(Level1Assists, ACatchIsSkippedByAKeyAfterItsFirstSecondAndReturnsToTheCheckpoint) {
  world.settingsStore->setInt(game::settings::kSkipDeath, 1);
  start(true);
  takeFlashlight();
  enterTheOffice();
  world.scene().create("OldSceneMarker");
  world.scene().find("Player/Caught")->find<game::PlayerCaught>()->CreatureSearchResult(nullptr, {true, "caught"});
  world.seconds(1.1f);
  EXPECT_NE(world.scene().find("OldSceneMarker"), nullptr);
  world.devices->press("<Keyboard>/e");
  world.frames(2);
  EXPECT_NE(world.scene().find("OldSceneMarker"), nullptr) << "the restart waits for the key to come up";
  world.devices->release("<Keyboard>/e");
  world.frames(2);
  EXPECT_EQ(world.scene().find("OldSceneMarker"), nullptr);
  EXPECT_NEAR(player().position().x, 40, 0.05f);
  EXPECT_TRUE(carriesFlashlight());
  // The E that skipped also took the key beside the dead player; the checkpoint is from
  // before that.
  const auto& items = player().find<game::Inventory_System>()->itemIDs;
  EXPECT_EQ(std::count(items.begin(), items.end(), "MaintenanceKey"), 0);
}

// The Corridor A spawner switched on by hand, the player in its dark gap: on each screen
// the creature's two ends lie beyond the sides of the view by more than its half-width.
// On the reference shape and narrower ones the crossing is the level's own (8.5 either
// side of the camera, 4.5 s); wider ones stretch it at the same pace.
TEST_F(Level1Assists, CreaturesStartAndEndOutsideTheViewOnEveryScreenShape) {
  constexpr float kCreatureHalfWidth = 1.25f;
  struct Case {
    int width, height;
    bool asBuilt;
  };
  for (const Case& c : {Case{1024, 768, true}, Case{1280, 720, true}, Case{1920, 1080, true}, Case{2560, 1080, false},
                        Case{3840, 1080, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    world.devices->setWindowSize(c.width, c.height);
    start(false);
    world.scene().find("SpawnersHolder/CorridorA")->setActive(true);
    player().setPosition({21, 0, 0});
    auto& spawner = *world.scene().find("SpawnersHolder/CorridorA")->find<game::Creature_Spawner>();
    for (int i = 0; i < 4 * 60 && !spawner.creatureAi(); ++i) world.frame();
    ASSERT_NE(spawner.creatureAi(), nullptr);
    const game::Creature_Chase_AI& ai = *spawner.creatureAi();
    const dl::ViewCamera& camera = *dl::RenderRegistry::of(world.scene()).activeCamera();
    const dl::Vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
    dl::Vec2 low, high;
    dl::CameraProjection::of(camera, screen).visibleRect(8, low, high);
    const float centre = (low.x + high.x) / 2, halfWidth = (high.x - low.x) / 2;
    const float startX = ai.object().position().x, endX = ai.targetDestination().x;
    EXPECT_GE(std::abs(startX - centre), halfWidth + kCreatureHalfWidth);
    EXPECT_GE(std::abs(endX - centre), halfWidth + kCreatureHalfWidth);
    EXPECT_NEAR(ai.speed / std::abs(endX - startX), 4.5f / 17, 1e-4f) << "the pace of the level's crossing";
    if (c.asBuilt) {
      EXPECT_FLOAT_EQ(ai.speed, 4.5f);
      EXPECT_NEAR(std::abs(endX - startX), 17, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace dltest
