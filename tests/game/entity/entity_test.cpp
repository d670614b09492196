// The shadow entity: its waits (at creation, after a broken-off stare, twice after a
// scare), where it stands behind the player, what each lamp layer does to it, and the
// stare that ends in the lunge and the jump scare.
#include <cmath>

#include "engine/anim/animation_state_machine.h"
#include "entity_fixture.h"

namespace dltest {
namespace {

class Entity : public DarkStrip {};

TEST_F(Entity, WaitsItsDelayAtCreationAndAgainAfterABrokenOffStare) {
  standAt(kDark);
  world.frame();
  const dl::Vec3 start = entityObject->position();
  world.seconds(9.9f);
  EXPECT_FALSE(entity->allowEntityToSpawn);
  EXPECT_FALSE(entity->visible());
  EXPECT_EQ(entityObject->position(), start) << "a waiting entity does not follow";
  EXPECT_LE(secondsUntil([&] { return entity->allowEntityToSpawn; }), 0.2f);

  ASSERT_NEAR(secondsUntil([&] { return entity->visible(); }, 3), 1, 0.1f);
  standAt(kRed);
  secondsUntil([&] { return entity->allowCountdown; }, 1);
  world.seconds(1);
  standAt(kLamp);  // the stare is broken off
  secondsUntil([&] { return !entity->allowEntityToSpawn; }, 1);
  EXPECT_FALSE(entity->visible());
  EXPECT_EQ(entity->currStareTime(), 0);

  standAt(kDark);
  world.seconds(9.8f);
  EXPECT_FALSE(entity->allowEntityToSpawn);
  EXPECT_FALSE(entity->visible());
  EXPECT_LE(secondsUntil([&] { return entity->allowEntityToSpawn; }), 0.3f);
}

TEST_F(Entity, StandsBehindThePlayerWhicheverWayItFaces) {
  struct Case {
    bool left;
    float expectedX;
  };
  standAt(kDark);
  secondsUntil([&] { return entity->allowEntityToSpawn; });
  standAt(entityObject->position().x);  // close, so each case needs one move
  const float x = player->position().x;
  for (const Case& c : {Case{false, x - 2}, Case{true, x + 2}, Case{false, x - 2}}) {
    SCOPED_TRACE(c.left ? "facing left" : "facing right");
    player->setLocalScale({c.left ? -1.0f : 1.0f, 1, 1});
    world.seconds(1.5f);
    // In world space, although its room sits at (-100, -40).
    EXPECT_NEAR(entityObject->position().x, c.expectedX, 1e-3f);
    EXPECT_NEAR(entityObject->position().y, 0, 1e-3f);
    EXPECT_EQ(entityObject->position().z, 0);
  }
}

TEST_F(Entity, AnOrdinaryLampHidesItAtOnceAndCancelsItsComing) {
  waitUntilShown();
  standAt(kLamp);
  world.frames(2);  // a lamp's first report comes a frame late
  EXPECT_FALSE(entity->visible());
  EXPECT_TRUE(entity->allowEntityToSpawn) << "hidden, not sent away";

  standAt(kDark);
  world.seconds(0.5f);  // half of its coming is on its way
  standAt(kLamp);
  world.frames(2);
  standAt(kOdd);  // reports that neither show nor hide it
  world.seconds(2);
  EXPECT_FALSE(entity->visible());
}

TEST_F(Entity, OtherLightsChangeNothing) {
  waitUntilShown();
  standAt(kOdd);
  world.seconds(5);
  EXPECT_TRUE(entity->visible());
  EXPECT_FALSE(entity->allowCountdown);
  EXPECT_EQ(entity->currStareTime(), 0);
  EXPECT_EQ(logCount("JUMPSCARE"), 0);
}

TEST_F(Entity, AStareLungesAfterThreeSecondsAndScaresThreeTenthsLater) {
  struct Case {
    const char* name;
    bool flashlight;
  };
  const Case cases[] = {
      {"under the red lamp", false},
      // The flashlight's reports carry the layer of the last lamp the player stood in.
      {"flashlight on after the red lamp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    const int screamed = screams();
    standAt(kRed);
    world.seconds(0.5f);
    waitUntilShown();

    if (c.flashlight)
      detect->isFlashLightOn = true;
    else
      standAt(kRed);
    secondsUntil([&] { return entity->allowCountdown; }, 1);
    const float before = sanity->sanity;
    const float stare = secondsUntil([&] { return logCount("JUMPSCARE") == 1; }, 5);
    EXPECT_NEAR(stare, 3, 0.05f);
    if (!c.flashlight) {  // the red lamp gives back less than the stare takes
      EXPECT_NEAR(sanity->sanity, before - stare, 0.05f);
    }
    EXPECT_FALSE(entity->allowEntityToSpawn);
    EXPECT_EQ(screams(), screamed);

    float beforeScare = sanity->sanity;
    const float lunge = secondsUntil(
        [&] {
          if (screams() > screamed) return true;
          beforeScare = sanity->sanity;
          return false;
        },
        1);
    EXPECT_NEAR(lunge, game::Entity0_Controller::kLungeSeconds, 0.02f);
    // sanityLossAmt, less what one frame of light gave back.
    EXPECT_NEAR(beforeScare - sanity->sanity, 30, 0.25f);
    EXPECT_FALSE(entity->visible());
    EXPECT_NEAR(entityObject->position().x, player->position().x, 1e-3f) << "it lunged at the player";
    world.frame();
    EXPECT_EQ(world.scene().find("Screen/Scare")->find<dl::AnimationStateMachine>()->currentStateName(), "scare");
  }
}

TEST_F(Entity, AfterAScareItWaitsTwiceApartFromOneFrame) {
  waitUntilShown();
  standAt(kRed);
  secondsUntil([&] { return screams() == 1; }, 5);
  standAt(kDark);
  int allowedFrames = 0, shownFrames = 0;
  for (int i = 0; i < 60 * 20 - 24; ++i) {
    world.frame();
    allowedFrames += entity->allowEntityToSpawn;
    shownFrames += entity->visible();
  }
  EXPECT_EQ(allowedFrames, 1) << "the leftover stare sends it straight back to its wait";
  EXPECT_EQ(shownFrames, 0);
  EXPECT_LE(secondsUntil([&] { return entity->allowEntityToSpawn; }), 0.2f);
  EXPECT_NEAR(secondsUntil([&] { return entity->visible(); }, 3), 1, 0.1f);
}

}  // namespace
}  // namespace dltest
