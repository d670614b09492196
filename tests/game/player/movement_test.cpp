// Walking: the facing flip, the diagonal's slower walk, speed multipliers that do not
// compound, and `allow` false stopping the walk once and then leaving the velocity alone.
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

TEST_F(Walking, AStoppedPlayerStandsStillKeepsItsFacingAndLeavesLaterVelocityAlone) {
  press("<Keyboard>/a");
  world.frames(10);
  movement->allow = false;  // a console or a close-up takes the player mid-stride
  release("<Keyboard>/a");
  press("<Keyboard>/d");
  world.frames(3);
  EXPECT_FALSE(walkingFlag());
  EXPECT_FALSE(movement->isFacingRight);
  EXPECT_FLOAT_EQ(body->velocity.x, 0) << "the walk ends where the player was stopped";
  EXPECT_EQ(movement->movement().x, -1);  // the last value read is kept
  const float stoppedAt = player->position().x;
  world.frames(30);
  EXPECT_NEAR(player->position().x, stoppedAt, 1e-3f);

  body->velocity.x = -2.5f;  // as another behaviour might set it while the player is held
  world.frames(3);
  EXPECT_NEAR(body->velocity.x, -2.5f, 1e-4f);  // no friction on the player's box

  movement->allow = true;
  world.frame();
  EXPECT_TRUE(movement->isFacingRight);
  EXPECT_FLOAT_EQ(body->velocity.x, 3);
}

}  // namespace
}  // namespace dltest
