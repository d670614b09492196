// Walking: the facing flip, the diagonal's slower walk, speed multipliers that do not
// compound, and `allow` false leaving the body's velocity alone.
#include <gtest/gtest.h>

#include "engine/anim/animation_state_machine.h"
#include "player_fixture.h"

namespace dltest {
namespace {

class Walking : public PlayerRoom {
 protected:
  // Sanity would set the walking speed every frame; these tests set it themselves.
  Walking() { sanity->pauseSanity = true; }
  bool walkingFlag() const { return player->find<dl::AnimationStateMachine>()->getBool("isWalking"); }
};

TEST_F(Walking, TurnsOncePerChangeOfDirectionWithTheScaleSign) {
  world.frame();
  press("<Keyboard>/d");
  world.frames(10);
  EXPECT_TRUE(movement->isFacingRight);
  EXPECT_GT(player->localScale().x, 0);
  EXPECT_FLOAT_EQ(body->velocity.x, 3);
  EXPECT_TRUE(walkingFlag());

  release("<Keyboard>/d");
  press("<Keyboard>/a");
  world.frame();
  EXPECT_FALSE(movement->isFacingRight);
  EXPECT_FLOAT_EQ(player->localScale().x, -1);
  world.frames(10);  // holding on turns nothing more
  EXPECT_FLOAT_EQ(player->localScale().x, -1);
  EXPECT_FLOAT_EQ(body->velocity.x, -3);

  // Up alone: no walk, no turn.
  release("<Keyboard>/a");
  press("<Keyboard>/w");
  world.frames(3);
  EXPECT_FALSE(walkingFlag());
  EXPECT_FLOAT_EQ(body->velocity.x, 0);
  EXPECT_FALSE(movement->isFacingRight);
  EXPECT_FLOAT_EQ(player->localScale().x, -1);
}

TEST_F(Walking, DiagonalWalksAtAbout0707OfTheSpeed) {
  press("<Keyboard>/w");
  press("<Keyboard>/d");
  world.frames(5);
  EXPECT_NEAR(movement->movement().x, 0.7071f, 1e-3f);
  EXPECT_NEAR(body->velocity.x, 0.7071f * 3, 1e-3f);
}

TEST_F(Walking, SpeedMultipliersApplyToTheBaseSpeedAndZeroStandsStillWhileWalking) {
  world.frame();
  movement->ManipulatePlayerSpeed(0.5f);
  movement->ManipulatePlayerSpeed(0.5f);
  EXPECT_FLOAT_EQ(movement->speedToUse(), 1.5f);
  press("<Keyboard>/d");
  world.frames(5);
  EXPECT_FLOAT_EQ(body->velocity.x, 1.5f);
  movement->ManipulatePlayerSpeed(0);
  world.frames(5);
  EXPECT_FLOAT_EQ(body->velocity.x, 0);
  EXPECT_TRUE(walkingFlag());
}

TEST_F(Walking, StoppedPlayerKeepsItsVelocityAndFacingAndDropsTheWalkFlag) {
  press("<Keyboard>/a");
  world.frames(10);
  movement->allow = false;
  body->velocity.x = -2.5f;  // as another behaviour might leave it
  release("<Keyboard>/a");
  press("<Keyboard>/d");
  world.frames(3);
  EXPECT_FALSE(walkingFlag());
  EXPECT_FALSE(movement->isFacingRight);
  EXPECT_NEAR(body->velocity.x, -2.5f, 1e-4f);  // no friction on the player's box
  EXPECT_EQ(movement->movement().x, -1);        // the last value read is kept

  movement->allow = true;
  world.frame();
  EXPECT_TRUE(movement->isFacingRight);
  EXPECT_FLOAT_EQ(body->velocity.x, 3);
}

}  // namespace
}  // namespace dltest
