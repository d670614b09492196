// Ladders: getting on and off by the five rules, the climbing steps and where they stop,
// and what the ladder does to walking and gravity.
#include <gtest/gtest.h>

#include "climbing_fixture.h"
#include "engine/ui/ui_group.h"

namespace dltest {
namespace {

constexpr float kStep = 0.5f;

TEST_F(ClimbingRoom, FromBelowTheLadderClimbsInStepsAndLetsGoAtTheBottom) {
  standAt(5);
  const float floor = feet().y;  // Box2D rests bodies a skin's width apart
  body->velocity.x = 0.5f;       // left over from walking
  tap("<Keyboard>/e");
  EXPECT_TRUE(climber->isOnladder);
  EXPECT_FALSE(movement->enabled());
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_NEAR(feet().y, floor, 1e-3f);  // not moved by getting on
  EXPECT_NEAR(body->velocity.x, 0.5f, 1e-3f);
  body->velocity.x = 0;
  player->setPosition({5, feet().y, 0});

  press("<Keyboard>/w");
  world.seconds(1);  // three or four steps of 0.25 s
  release("<Keyboard>/w");
  world.seconds(0.5f);
  EXPECT_GE(steps(), 3);
  EXPECT_NEAR(feet().y, floor + steps() * kStep, 1e-3f);
  EXPECT_TRUE(anim->getBool("onLadder"));

  // Down to the floor; holding on there only says so.
  press("<Keyboard>/s");
  world.seconds(2);
  release("<Keyboard>/s");
  EXPECT_NEAR(feet().y, floor, 1e-3f);
  EXPECT_GE(logged("Cant move down"), 3);
  EXPECT_TRUE(climber->isOnladder);

  tap("<Keyboard>/e");
  EXPECT_FALSE(climber->isOnladder);
  EXPECT_TRUE(movement->enabled());
  EXPECT_EQ(body->gravityScale, 4);
  EXPECT_NEAR(feet().x, 5, 1e-3f);
  EXPECT_FALSE(anim->getBool("onLadder"));
}

TEST_F(ClimbingRoom, AtTheTopTheClimbStopsAndInteractLiftsThePlayerAboveTheEndPoint) {
  standAt(5);
  tap("<Keyboard>/e");
  press("<Keyboard>/w");
  world.seconds(3.5f);
  release("<Keyboard>/w");
  // The top box leaves the ladder at feet 4.5: the climb stops there.
  EXPECT_NEAR(feet().y, 4.5f, 0.02f);
  EXPECT_GE(logged("Cant move up"), 2);
  EXPECT_TRUE(climber->isLadderEndNear);

  tap("<Keyboard>/e");
  EXPECT_FALSE(climber->isOnladder);
  EXPECT_NEAR(feet().x, 5.75f, 1e-3f);
  EXPECT_NEAR(feet().y, 5.4f + 0.3f, 0.1f);  // it starts to fall onto the slab at once
  world.seconds(1);
  EXPECT_NEAR(feet().y, 5, 0.02f);
  EXPECT_TRUE(movement->enabled());
}

TEST_F(ClimbingRoom, FromTheTopThePlayerIsPutOnTheRungsTurnedRound) {
  standAt(5.6f, 5);
  ASSERT_TRUE(climber->isLadderInReach);
  ASSERT_TRUE(climber->isLadderEndNear);
  ASSERT_TRUE(movement->isFacingRight);
  tap("<Keyboard>/e");
  EXPECT_TRUE(climber->isOnladder);
  EXPECT_NEAR(feet().x, 5, 1e-3f);
  EXPECT_NEAR(feet().y, 3.8f, 1e-3f);
  EXPECT_FLOAT_EQ(player->localScale().x, -1);
  EXPECT_FALSE(movement->isFacingRight);
  world.seconds(1);
  EXPECT_NEAR(feet().y, 3.8f, 1e-3f);  // no gravity on the ladder
}

TEST_F(ClimbingRoom, InteractAwayFromLaddersAndMidwayOffTheGroundDoesNothing) {
  standAt(10);
  tap("<Keyboard>/e");
  EXPECT_FALSE(climber->isOnladder);

  standAt(5);
  tap("<Keyboard>/e");
  press("<Keyboard>/w");
  world.seconds(0.75f);
  release("<Keyboard>/w");
  world.seconds(0.5f);
  ASSERT_FALSE(climber->isGroundInReach);
  tap("<Keyboard>/e");  // neither ground under the feet nor the top: still climbing
  EXPECT_TRUE(climber->isOnladder);
}

struct TiltCase {
  const char* name;
  const char* keys[2];
};

class ClimbTilt : public ClimbingRoom, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(ClimbTilt, AStepIsTheVerticalInputTimesTheStepHeight) {
  standAt(5);
  const float floor = feet().y;
  tap("<Keyboard>/e");
  for (const char* key : GetParam().keys)
    if (key) press(key);
  world.frame();
  const float v = player->find<game::PlayerInputManager>()->playerInput->Player().Movement().value<dl::Vec2>().y;
  world.seconds(1.2f);
  for (const char* key : GetParam().keys)
    if (key) release(key);
  world.seconds(0.5f);
  ASSERT_GE(steps(), 3);
  EXPECT_NEAR(feet().y - floor, steps() * v * kStep, 1e-3f);
  if (GetParam().keys[1]) {
    EXPECT_NEAR(v, 0.7071f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ClimbTilt,
                         ::testing::Values(TiltCase{"Up", {"<Keyboard>/w", nullptr}},
                                           TiltCase{"Diagonal", {"<Keyboard>/w", "<Keyboard>/d"}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ClimbingRoom, GettingOffAndOnAgainQuicklyStillClimbsOneStepAtATime) {
  standAt(5);
  const float floor = feet().y;
  tap("<Keyboard>/e");
  tap("<Keyboard>/e");  // off at the bottom
  tap("<Keyboard>/e");  // and on again within one step
  ASSERT_TRUE(climber->isOnladder);
  press("<Keyboard>/w");
  world.seconds(1);
  release("<Keyboard>/w");
  world.seconds(0.5f);
  // Two sequences would play each step twice and climb twice as fast.
  EXPECT_LE(steps(), 4);
  EXPECT_NEAR(feet().y - floor, steps() * kStep, 0.02f);
}

TEST_F(ClimbingRoom, TheLadderPromptShowsOnlyWithinReachOfItsFoot) {
  auto* prompt = world.scene().find("LadderPrompt")->find<dl::UiGroup>();
  EXPECT_EQ(prompt->opacity, 0);  // hidden from the start
  standAt(5.6f);
  world.seconds(2);
  EXPECT_GT(prompt->opacity, 0.95f);
  standAt(6.5f);
  world.seconds(2);
  EXPECT_LT(prompt->opacity, 0.05f);
}

}  // namespace
}  // namespace dltest
