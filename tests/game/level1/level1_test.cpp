// The real Level_1 and Test_Light content: they load, the start stands in the entrance
// lamp, the dark kills in about 45 s and reloads 13.5 s later, and the player walks and
// turns. (The same checks run through the program as scenarios in tests/scenarios.)
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/ui_canvas.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class Level1 : public ::testing::Test {
 protected:
  dl::SceneObject& player() { return *world.scene().find("Player"); }
  game::Sanity& sanity() { return *player().find<game::Sanity>(); }
  GameWorld world;
};

TEST_F(Level1, StartStandsInTheEntranceLampAndKeepsFullSanity) {
  world.load("Level_1");
  world.seconds(10);
  EXPECT_EQ(sanity().sanity, 100);
  EXPECT_FALSE(sanity().killPlayer);
  EXPECT_TRUE(world.ctx.log.captured().empty()) << world.ctx.log.captured().front();
}

TEST_F(Level1, ThePauseMenuDrawsOverEveryOtherScreenCanvasAndTheTitleUnderCloseUps) {
  world.load("Level_1");
  auto order = [&](const char* path) { return world.scene().find(path)->find<dl::UiCanvas>()->sortingOrder; };
  EXPECT_LT(order("LevelTitle"), order("InspectCanvas"));
  // The HUD's inventory row and battery under the settings panel, and dimmed by the pause
  // overlay like the rest of the game.
  const int pause = order("Pause Canvas");
  for (const dl::UiCanvas* canvas : world.scene().findAllComponents<dl::UiCanvas>(true)) {
    if (canvas->space == dl::UiCanvasSpace::Screen && canvas->object().path() != "Pause Canvas") {
      EXPECT_LT(canvas->sortingOrder, pause) << canvas->object().path();
    }
  }
}

TEST_F(Level1, DarknessKillsInAbout45SecondsAndTheLevelReloads) {
  world.load("Level_1");
  player().setPosition({0, 0, 0});  // the dark gap between the hall and Corridor A
  world.scene().create("OldSceneMarker");
  int frames = 0;
  while (!sanity().killPlayer && frames < 60 * 60) world.frame(), ++frames;
  EXPECT_NEAR(frames / 60.0, 45, 0.5);
  world.seconds(13.4f);
  EXPECT_NE(world.scene().find("OldSceneMarker"), nullptr);
  world.seconds(0.2f);
  EXPECT_EQ(world.scene().find("OldSceneMarker"), nullptr);
  EXPECT_EQ(world.scenes->activeSceneName(), "Level_1");
  EXPECT_EQ(sanity().sanity, 100);
}

TEST_F(Level1, WalkingRightMovesRightAndTurningFlips) {
  world.load("Level_1");
  world.frame();
  const float start = player().position().x;
  world.devices->press("<Keyboard>/d");
  world.seconds(3);
  EXPECT_GT(player().position().x, start + 6);  // 3 units/s, slowed a little in the dark
  EXPECT_GT(player().localScale().x, 0);
  world.devices->release("<Keyboard>/d");
  world.devices->press("<Keyboard>/a");
  world.seconds(0.5f);
  EXPECT_LT(player().localScale().x, 0);
  EXPECT_FALSE(player().find<game::Player_Movement>()->isFacingRight);
}

TEST(TestLight, StartsInTheDarkAndTheLampRestores) {
  GameWorld world;
  world.load("Test_Light");
  auto& sanity = *world.scene().find("Player")->find<game::Sanity>();
  world.seconds(9);
  EXPECT_NEAR(sanity.sanity, 80, 0.5);
  world.scene().find("Player")->setPosition({6, 0, 0});
  world.seconds(3.1f);
  EXPECT_EQ(sanity.sanity, 100);  // 6.667 a second
}

}  // namespace
}  // namespace dltest
