// The crate: a second's hold within reach grabs it, letting go drops it on the next frame,
// a grabbed crate copies the player's whole velocity, only a player at scale exactly +1 or
// -1 facing away is slowed, and the prompt and the scrape follow.
#include <gtest/gtest.h>

#include "climbing_fixture.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/ui_group.h"

namespace dltest {
namespace {

class Crate : public ClimbingRoom {
 protected:
  // Beside the crate's left side, facing it.
  Crate() { standAt(30.6f); }
};

TEST_F(Crate, ASecondsHoldGrabsAndLettingGoDropsItOnTheNextFrame) {
  world.frame();
  press("<Keyboard>/e");
  world.frames(57);
  EXPECT_FALSE(crate->isGrabbed);
  EXPECT_TRUE(crateBody->freezeX);
  world.frames(4);
  EXPECT_TRUE(crate->isGrabbed);
  EXPECT_FALSE(crateBody->freezeX);
  EXPECT_FALSE(crateBody->freezeY);
  EXPECT_FALSE(crateBody->freezeRotation);
  world.seconds(1);
  EXPECT_FLOAT_EQ(crate->timeHeld(), 1);  // never above 1

  release("<Keyboard>/e");
  world.frame();
  EXPECT_FALSE(crate->isGrabbed);
  EXPECT_TRUE(crateBody->freezeX && crateBody->freezeY && crateBody->freezeRotation);
  EXPECT_EQ(body->linearDrag, 0);
}

TEST_F(Crate, AGrabbedCrateCopiesBothComponentsOfThePlayersVelocity) {
  crate->isGrabbed = true;
  body->velocity = {1.5f, -2.25f};
  crate->DragObject();
  EXPECT_EQ(crateBody->velocity, (dl::Vec2{1.5f, -2.25f}));
}

struct DragCase {
  const char* name;
  float playerX;  // the crate stands at 32
  float scaleX;
  float drag;
};

class CrateDrag : public Crate, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CrateDrag, OnlyAPlayerAtScaleExactlyOneFacingAwayIsSlowed) {
  player->setPosition({GetParam().playerX, 0, 0});
  player->setLocalScale({GetParam().scaleX, 1, 1});
  body->linearDrag = 7;
  crate->isGrabbed = true;
  crate->DragObject();
  EXPECT_EQ(body->linearDrag, GetParam().drag);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CrateDrag,
    ::testing::Values(DragCase{"RightFacingAway", 33.4f, 1, 50}, DragCase{"RightFacingIt", 33.4f, -1, 0},
                      DragCase{"LeftFacingAway", 30.6f, -1, 50}, DragCase{"LeftFacingIt", 30.6f, 1, 0},
                      DragCase{"RightNearlyOne", 33.4f, 0.999f, 0}, DragCase{"LeftNearlyMinusOne", 30.6f, -1.001f, 0},
                      DragCase{"SameXLeavesIt", 32, 1, 7}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Crate, PullingDragsTheCrateAlongAtTheSlowedPaceAndItScrapes) {
  press("<Keyboard>/e");
  world.seconds(1.1f);
  ASSERT_TRUE(crate->isGrabbed);
  const float crateStart = crateObject->position().x;
  const float playerStart = feet().x;
  press("<Keyboard>/a");  // turns away from the crate: pulling
  world.seconds(1);
  EXPECT_EQ(body->linearDrag, 50);
  const float walked = playerStart - feet().x;
  EXPECT_GT(walked, 0.8f);
  EXPECT_LT(walked, 2.0f);  // slower than the 3 units a second of a free walk
  EXPECT_NEAR(crateStart - crateObject->position().x, walked, 0.15f);
  EXPECT_GT(crateObject->find<dl::SoundSource>()->volume, 0.9f);

  release("<Keyboard>/a");
  release("<Keyboard>/e");
  world.seconds(0.5f);
  EXPECT_LT(crateObject->find<dl::SoundSource>()->volume, 0.05f);
}

TEST_F(Crate, OutOfReachThePromptFadesAndTheHoldRunsDownWhileTheGrabStays) {
  press("<Keyboard>/e");
  world.seconds(1.1f);
  ASSERT_TRUE(crate->isGrabbed);
  player->setPosition({20, 0, 0});
  world.seconds(0.25f);
  EXPECT_TRUE(crate->isGrabbed);  // nothing else changes out of reach
  EXPECT_LT(crate->timeHeld(), 1);
  world.seconds(1.5f);
  EXPECT_LT(crateObject->findChild("Prompt")->find<dl::UiGroup>()->opacity, 0.05f);
  EXPECT_LT(crate->timeHeld(), 0);

  // Back within reach, the hold starts again from nothing.
  release("<Keyboard>/e");
  standAt(30.6f);
  EXPECT_EQ(crate->timeHeld(), 0);
  EXPECT_FALSE(crate->isGrabbed);
}

}  // namespace
}  // namespace dltest
