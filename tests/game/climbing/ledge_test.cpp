// Ledges: the hands find one only where ground touches them and the space above is free;
// the pull waits a second per clip of the current state and lands from where the hands
// are at its end.
#include <gtest/gtest.h>

#include "climbing_fixture.h"

namespace dltest {
namespace {

struct LedgeCase {
  const char* name;
  float feetX;  // facing right, against what stands in front
  bool ledge;
};

class LedgeReach : public ClimbingRoom, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeReach, OnlyGroundAtTheHandsWithRoomAboveIsALedge) {
  standAt(GetParam().feetX);
  EXPECT_EQ(hands->ledgeDetected, GetParam().ledge);
  const dl::Vec3 before = feet();
  tap("<Keyboard>/space");
  world.seconds(1.5f);
  if (!GetParam().ledge) {
    EXPECT_FALSE(anim->getBool("climbLedge"));
    EXPECT_NEAR(feet().x, before.x, 1e-3f);
    EXPECT_NEAR(feet().y, before.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, LedgeReach,
                         ::testing::Values(LedgeCase{"BlockTwoHigh", 13.65f, true},
                                           LedgeCase{"WallAboveTheHands", 24.15f, false},
                                           LedgeCase{"NothingInFront", 20, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ClimbingRoom, ThePullLandsOnTheLedgeAfterOneSecond) {
  standAt(13.65f);
  const dl::Vec3 start = feet();  // pressed against the block
  ASSERT_EQ(anim->currentClipCount(), 1);
  tap("<Keyboard>/space");
  EXPECT_TRUE(anim->getBool("climbLedge"));
  world.seconds(0.9f);
  EXPECT_NEAR(feet().y, start.y, 1e-3f);  // still below, the animation plays
  EXPECT_EQ(anim->currentStateName(), "ledge");
  world.seconds(0.15f);
  EXPECT_FALSE(anim->getBool("climbLedge"));
  EXPECT_NEAR(feet().x, start.x + 0.5f, 1e-3f);
  world.seconds(0.5f);
  EXPECT_NEAR(feet().y, 2, 0.02f);  // standing on the block
}

TEST_F(ClimbingRoom, WalkingDuringThePullMovesTheLandingPointWithTheHands) {
  standAt(13.65f);
  tap("<Keyboard>/space");
  press("<Keyboard>/a");  // walking stays on during the pull
  world.seconds(0.3f);
  release("<Keyboard>/a");
  // The hands turned round with the player and stand left of it now.
  dl::Vec3 handsAtEnd;
  while (anim->getBool("climbLedge")) {
    handsAtEnd = hands->object().position();
    world.frame();
  }
  EXPECT_LT(handsAtEnd.x, 13);
  EXPECT_NEAR(feet().x, handsAtEnd.x + hands->offset.x, 0.01f);
  EXPECT_NEAR(feet().y, handsAtEnd.y + hands->offset.y, 0.05f);
}

}  // namespace
}  // namespace dltest
