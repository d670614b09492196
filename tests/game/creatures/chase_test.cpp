// The creature on its own: the catch rule, the roar, the completed crossing, placement and
// facing, and the tremor it starts every frame.
#include <cmath>

#include "creature_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/shake/camera_shaker.h"

namespace dltest {
namespace {

using Args = game::Creature_Chase_AI::SearchEndResultArgs;

// Drives one creature, spawned by hand without a spawner, and checks what it reports through
// `SearchEndResult`. The fixture's `spawnCreature` subscribes to that event and stores the reports
// in `results`, which the tests read after stepping frames. The catch needs only frames to run,
// while a crossing needs `CalculateDestination` first and then `DoSearch`. Tests that loop over
// cases call `load()` for a fresh scene, so the player and the light have to be set after it.
class Chase : public CreatureStrip {};

struct CatchCase {
  float distance;
  bool lit;
  bool caught;
};

TEST_F(Chase, CatchesOnlyWithinTwoUnitsInLight) {
  // The limit is inclusive: 2.0 is caught and 2.01 is not. The dark rows show that closeness alone
  // is not enough, not even at distance 0.
  const CatchCase cases[] = {
      {2.0f, true, true}, {1.0f, true, true}, {2.01f, true, false}, {1.0f, false, false}, {0.0f, false, false}};
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << (c.lit ? " lit" : " dark"));
    load();
    // `results` belongs to the fixture, not the scene, so `load()` leaves it alone. Without the
    // clear, the catch at 2.0 would still be counted in the case at 1.0.
    results.clear();
    placePlayer(-40 + c.distance);
    setLit(c.lit);
    game::Creature_Chase_AI& ai = spawnCreature(-40);
    // Ten frames instead of one, so that a repeated report would push the size past 1.
    world.frames(10);
    if (c.caught) {
      ASSERT_EQ(results.size(), 1u);
      EXPECT_TRUE(results[0].didCatchPlayer);
      EXPECT_EQ(results[0].deathTxt, "test creature text");
      EXPECT_TRUE(ai.chaseEnded());
      EXPECT_EQ(ai.anim->currentStateName(), "roar");
    } else {
      EXPECT_TRUE(results.empty());
      EXPECT_FALSE(ai.chaseEnded());
    }
  }
}

TEST_F(Chase, StepIntoLightNearbyIsCaughtAtOnceAndOnlyOnce) {
  placePlayer(-39);
  game::Creature_Chase_AI& ai = spawnCreature(-40);
  // Half a second at distance 1 in the dark shows that the light is the missing condition, so the
  // report after the next single frame can only come from `setLit`.
  world.frames(30);
  EXPECT_TRUE(results.empty());
  setLit(true);
  world.frame();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].didCatchPlayer);
  world.frames(30);
  EXPECT_EQ(results.size(), 1u) << "a creature catches once";
  EXPECT_TRUE(ai.object().activeInScene()) << "a creature that caught the player stays";
}

TEST_F(Chase, CatchRoarsOrGrowlsWithoutRoarClip) {
  for (const bool withRoar : {true, false}) {
    SCOPED_TRACE(withRoar ? "roarClip set" : "roarClip unset");
    load();
    placePlayer(-39);
    setLit(true);
    game::Creature_Chase_AI& ai = spawnCreature(-40);
    // The clip has to go before the first frame, because the catch and its sound both happen in
    // that frame.
    if (!withRoar) ai.roarClip = {};
    // Counted after the spawn, so the check below sees just the sounds of the one frame and would
    // notice a roar and a growl played together.
    const std::size_t before = world.audio->played().size();
    world.frame();
    ASSERT_EQ(world.audio->played().size(), before + 1);
    const dl::PlayRecord& r = world.audio->played().back();
    EXPECT_EQ(r.clip, withRoar ? "sounds/creature/roar.wav" : "sounds/creature/growl.wav");
    EXPECT_EQ(r.source, "Creature/Voice");
    EXPECT_TRUE(r.oneShot);
    // Volume and pitch are checked as ranges, so the test does not depend on one exact value.
    EXPECT_GE(r.volume, 0.5f);
    EXPECT_LE(r.volume, 0.9f);
    EXPECT_GE(r.pitch, 0.8f);
    EXPECT_LE(r.pitch, 1.2f);
  }
}

TEST_F(Chase, CompletedCrossingReportsNoCatchAndVanishesHalfASecondLater) {
  placePlayer(-40);  // on its path, but dark
  game::Creature_Chase_AI& ai = spawnCreature(-40);
  // A handle turns false once its object is destroyed, which the last two checks rely on. `ai` is
  // a plain reference and must not be used after that point.
  dl::Handle<dl::SceneObject> creature(&ai.object());
  ai.CalculateDestination({dl::Handle<dl::SceneObject>(world.scene().find("Ends/AlwaysRight")),
                           dl::Handle<dl::SceneObject>(world.scene().find("Ends/AlwaysLeft"))});
  const dl::Vec3 target = ai.targetDestination();
  ai.DoSearch();
  world.frame();
  EXPECT_TRUE(ai.anim->getBool("isMoving"));
  const float crossing = secondsUntil([&] { return !results.empty(); });
  // The tolerance is two frames at 60 per second, about 0.033 s, since the end can only be seen on
  // a frame boundary.
  EXPECT_NEAR(crossing, 6.0f, 2.0f / 60);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].didCatchPlayer);
  EXPECT_TRUE(results[0].deathTxt.empty());
  // Compared exactly: the creature must end on the target itself, not a fraction of a step before
  // or past it.
  EXPECT_EQ(creature->position().x, target.x);
  EXPECT_FALSE(ai.anim->getBool("isMoving"));
  // The two waits add up to 0.45 s and 0.55 s, which brackets the half second without depending on
  // the exact frame.
  world.seconds(0.45f);
  EXPECT_TRUE(creature) << "still there before 0.5 s";
  world.seconds(0.1f);
  EXPECT_FALSE(creature) << "destroyed 0.5 s after the crossing";
}

TEST_F(Chase, IndexChoosesStartFacingAndEnd) {
  // Seeds whose first whole-number draw in [0, 2) is 0 and 1.
  auto seedFor = [](int index) {
    // Tries seeds from 1 upwards on a separate generator until the first draw matches. The same
    // seed then gives the same first draw in `world.ctx.random`.
    for (std::uint64_t s = 1;; ++s) {
      dl::Random probe(s);
      if (probe.range(0, 2) == index) return s;
    }
  };
  const dl::Vec3 first{8, 0, 0}, second{-8, 0, 0};
  for (const int index : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "index " << index);
    load();
    game::Creature_Chase_AI& ai = spawnCreature(3);
    // The depth 0.25 differs from the 0 in both expected points, so a depth copied from a crossing
    // point would show up.
    ai.object().setPosition({3, 0, 0.25f});
    // Reseeded directly before the call, because any draw in between would use up the chosen
    // number.
    world.ctx.random.reseed(seedFor(index));
    ai.CalculateDestination({dl::Handle<dl::SceneObject>(world.scene().find("Ends/AlwaysRight")),
                             dl::Handle<dl::SceneObject>(world.scene().find("Ends/AlwaysLeft"))});
    const dl::Vec3 start = index == 0 ? first : second;
    const dl::Vec3 end = index == 0 ? second : first;
    const dl::Vec3 at = ai.object().position();
    EXPECT_EQ(at.x, start.x);
    EXPECT_EQ(at.y, start.y);
    EXPECT_EQ(at.z, 0.25f) << "keeps its own depth";
    EXPECT_EQ(ai.targetDestination().x, end.x);
    EXPECT_EQ(ai.targetDestination().z, 0.25f);
    // Index 1 starts at -8 and heads for 8, so it faces right with scale 1; index 0 runs the other
    // way with scale -1.
    EXPECT_EQ(ai.object().localScale().x, index == 1 ? 1.0f : -1.0f);
    EXPECT_EQ(ai.IsFacingRight(), index == 1);
  }
}

TEST_F(Chase, TooFewCrossingPointsLeavesItWhereItIs) {
  game::Creature_Chase_AI& ai = spawnCreature(5);
  // A single point cannot give both a start and an end, so position and target both stay at the
  // spawn x of 5.
  ai.CalculateDestination({dl::Handle<dl::SceneObject>(world.scene().find("Ends/AlwaysRight"))});
  EXPECT_EQ(ai.object().position().x, 5.0f);
  EXPECT_EQ(ai.targetDestination().x, 5.0f);
  EXPECT_EQ(logCount("Creature: Creature_Chase_AI: CalculateDestination needs two crossing points; it stays put"), 1);
}

TEST_F(Chase, StartsOneTremorEveryFrameScaledByDistance) {
  auto* shaker = world.scene().find("Camera")->find<dl::CameraShaker>();
  placePlayer(-35);
  game::Creature_Chase_AI& ai = spawnCreature(-40);
  world.frame();  // creation
  const std::size_t before = shaker->activeShakes();
  world.frames(5);
  // Five frames last about 0.083 s, too short for an earlier tremor to run out, so the count grows
  // by exactly one a frame.
  EXPECT_EQ(shaker->activeShakes(), before + 5);
  // With the creature gone no new tremors start, and the count can fall to 0.
  world.scene().destroy(ai.object());
  world.seconds(1);
  EXPECT_EQ(shaker->activeShakes(), 0u) << "each tremor runs out by its envelope";
}

TEST_F(Chase, StartsNoTremorWhilePaused) {
  auto* shaker = world.scene().find("Camera")->find<dl::CameraShaker>();
  placePlayer(-35);
  spawnCreature(-40);
  world.frame();  // creation
  // Frames go on running at time scale 0, but game time stands still. Tremors started now could
  // not run out and would add up over the 30 frames.
  world.ctx.clock.setTimeScale(0);
  const std::size_t before = shaker->activeShakes();
  world.frames(30);
  EXPECT_EQ(shaker->activeShakes(), before) << "a paused chase piles up no frozen tremors";
  world.ctx.clock.setTimeScale(1);
  world.frames(2);
  EXPECT_EQ(shaker->activeShakes(), before + 2);
}

}  // namespace
}  // namespace dltest
