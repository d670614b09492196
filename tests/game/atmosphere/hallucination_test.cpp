// Hellucinate and HellucinateCollisionTrigger: the blinks, the move under a full cover
// with the camera arriving along, sanity held still until the focus has come back, and
// the zone that fires once, for the player only, and stops its spell when it goes.
#include "atmosphere_fixture.h"

namespace dltest {
namespace {

const dl::Vec3 kFar{100, 5, 0};
const dl::Vec3 kOffset{0, 2, -8};

TEST_F(Atmosphere, ThePlayerIsMovedUnderAFullCoverAndTheCameraArrivesWithIt) {
  enterAt(10);
  EXPECT_FALSE(dream->allow);
  EXPECT_TRUE(sanity->pauseSanity);
  // Two blinks, the move in the second: 0.5 s of blur, then 2 s a blink.
  const float moved = secondsUntil([&] { return player->position().x > 50; });
  EXPECT_NEAR(moved, 0.5f + 2 + 0.8f, 2 * kFrame);
  EXPECT_FLOAT_EQ(blink(), 1);
  EXPECT_EQ(player->position(), kFar);
  EXPECT_EQ(camera->position(), kFar + kOffset);
  world.frame();
  EXPECT_NEAR((camera->position() - (kFar + kOffset)).length(), 0, 0.01f);
  EXPECT_LT(blink(), 1);

  // Sanity comes back 2 s after the last blink, with the focus at 5 and no drag, whatever
  // they were before; the sanity effects then take the focus back (their curve says 8).
  const float released = secondsUntil([&] { return !sanity->pauseSanity; });
  EXPECT_NEAR(moved + released, 0.5f + 2 * 2 + 2, 2 * kFrame);
  EXPECT_FLOAT_EQ(focus(), 5);
  EXPECT_FLOAT_EQ(body->linearDrag, 0);
  EXPECT_FLOAT_EQ(blink(), 0);
  world.seconds(1);
  EXPECT_NEAR(focus(), 8, 0.05f);
}

TEST_F(Atmosphere, DuringASpellTheViewStaysBlurredAndSanityCannotKill) {
  enterAt(10);
  world.seconds(2);
  EXPECT_FLOAT_EQ(focus(), 1.5f);  // not pulled back by the sanity curve meanwhile
  EXPECT_FLOAT_EQ(body->linearDrag, 50);
  sanity->sanity = 0;
  world.seconds(3);
  EXPECT_FALSE(sanity->killPlayer);
  world.seconds(2);  // the pause is over: the death begins
  EXPECT_TRUE(sanity->killPlayer);
}

TEST_F(Atmosphere, OnlyThePlayerFiresTheZoneAndOnlyOnce) {
  find("Crate")->setPosition({10, 0, 0});
  world.seconds(0.5f);
  EXPECT_TRUE(dream->allow);
  EXPECT_FALSE(sanity->pauseSanity);

  find("Crate")->setPosition({-30, 0, 0});
  enterAt(10);
  world.seconds(7);
  ASSERT_EQ(player->position(), kFar);
  // Back in the zone: nothing happens any more.
  enterAt(10);
  world.seconds(4);
  EXPECT_FALSE(sanity->pauseSanity);
  EXPECT_FLOAT_EQ(player->position().x, 10);
}

TEST_F(Atmosphere, AZoneDestroyedMidSpellStopsItWhereItIsWithSanityLeftPaused) {
  enterAt(10);
  world.seconds(2.2f);  // the first blink is over, the second not begun
  world.scene().destroy(*find("Dream"));
  world.seconds(10);
  EXPECT_FLOAT_EQ(player->position().x, 10);
  EXPECT_TRUE(sanity->pauseSanity);
  EXPECT_FLOAT_EQ(blink(), 0);
  EXPECT_FLOAT_EQ(focus(), 1.5f);
}

TEST_F(Atmosphere, BlinkCountsWithoutAMoveStillBlurAndRelease) {
  struct Case {
    int blinks;
    int moveIn;
  };
  for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{2, 2}, Case{2, -1}}) {
    SCOPED_TRACE(testing::Message() << c.blinks << " blinks, move in " << c.moveIn);
    GameWorld fresh;
    dl::Scene& s = fresh.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/atmosphere/atmosphere.scene.json");
    auto* zone = s.find("Dream")->find<game::HellucinateCollisionTrigger>();
    auto* paused = s.find("Player")->find<game::Sanity>();
    zone->numberOfBlinks = c.blinks;
    zone->numberOfblinkToTeleport = c.moveIn;
    fresh.frame();
    s.find("Player")->setPosition({10, 0, 0});
    fresh.frame();
    ASSERT_TRUE(paused->pauseSanity);
    const int blinks = c.blinks > 0 ? c.blinks : 0;
    fresh.seconds(0.5f + 2.0f * static_cast<float>(blinks) + 1.9f);
    EXPECT_TRUE(paused->pauseSanity);
    fresh.seconds(0.2f);
    EXPECT_FALSE(paused->pauseSanity);
    EXPECT_FLOAT_EQ(s.find("Player")->position().x, 10);
  }
}

}  // namespace
}  // namespace dltest
