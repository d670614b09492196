// Spawners: the timeline from the player's entry, the speed multiplier, the warning
// darkening in both outcomes, one chase per activation or one per entry, who may start a
// spawn, and the switch that keeps a spawner off.
#include "creature_fixture.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Creature/EnableSpawner.h"

namespace dltest {
namespace {

// Teleports the player in and out of the spawners' triggers and measures in game time what
// follows. A chase starts on entry, so a test that wants another one must first step out, which
// `reenter` does. Spawned creatures are found by searching the scene, and the end of a chase is
// read from the captured log. Those log counts add up within a test, so later checks compare
// against running totals.
class Spawners : public CreatureStrip {
 protected:
  float cover() const { return world.scene().find("Screen/GameplayFade")->find<dl::UiGroup>()->opacity; }
  bool anyCreature() const { return !creatures().empty(); }
  // Steps out of every trigger and back into the one at x.
  void reenter(float x) {
    placePlayer(-20);
    // The frames between the two moves let the trigger notice that the player has left; without
    // them there would be no new entry.
    world.frames(3);
    placePlayer(x);
  }
};

TEST_F(Spawners, EqualDelaysSpawnAtTwoSecondsAndMoveHalfASecondLater) {
  placePlayer(0);
  const float spawnedAfter = secondsUntil([&] { return anyCreature(); });
  EXPECT_NEAR(spawnedAfter, 2.0f, 2.0f / 60);
  game::Creature_Chase_AI& ai = *creatures()[0];
  const dl::Vec3 start = ai.object().position();
  // The starting side is drawn at random, so only the distance from the middle is fixed: 8 or -8.
  EXPECT_EQ(std::abs(start.x), 8.0f) << "placed at a crossing point at once";
  const float movedAfter = secondsUntil([&] { return ai.object().position().x != start.x; });
  EXPECT_NEAR(movedAfter, 0.5f, 2.0f / 60);
}

TEST_F(Spawners, SpeedMultiplierDividesTheCrossingTime) {
  placePlayer(0);
  secondsUntil([&] { return anyCreature(); });
  game::Creature_Chase_AI& ai = *creatures()[0];
  // `speed` holds the seconds a crossing takes, so a higher multiplier makes it smaller: 6 / 2 =
  // 3.
  EXPECT_EQ(ai.speed, 3.0f) << "6 s divided by speedMp 2";
  // Skips the half second the creature stands still after spawning, so the time measured next is
  // the crossing alone.
  world.seconds(0.5f);
  const float crossing = secondsUntil([&] { return logCount("Player is alive") == 1; });
  EXPECT_NEAR(crossing, 3.0f, 2.0f / 60);
}

TEST_F(Spawners, WarningDarkensAndClearsWhetherThePlayerEscapesOrIsCaught) {
  for (const bool lit : {false, true}) {
    SCOPED_TRACE(lit ? "caught" : "escaped");
    load();
    placePlayer(0);
    setLit(lit);
    secondsUntil([&] { return anyCreature(); });
    // Slightly more than a second after the spawn the darkening has settled at 0.75, and the chase
    // has not yet ended.
    world.seconds(1.05f);
    EXPECT_FLOAT_EQ(cover(), 0.75f);
    const char* outcome = lit ? "Player is Dead" : "Player is alive";
    secondsUntil([&] { return logCount(outcome) == 1; });
    // Read in the very frame of the outcome, where a cover that cleared at once would already be
    // 0.
    EXPECT_GT(cover(), 0.0f) << "fades over a second";
    world.seconds(1.05f);
    EXPECT_EQ(cover(), 0.0f);
  }
}

TEST_F(Spawners, DestroyOnEndGivesOneChasePerActivationOtherwiseOnePerEntry) {
  auto& switches = *world.scene().find("Switches")->find<game::EnableSpawner>();
  dl::SceneObject* guarded = world.scene().find("SpawnersHolder/Guarded");
  EXPECT_FALSE(guarded->activeSelf()) << "kept off from the start";
  placePlayer(30);
  world.seconds(2);
  EXPECT_FALSE(anyCreature()) << "a switched-off spawner ignores the player";

  switches.EnableDesiredSpawner();
  // The player is already standing at 30 from the check before, so a fresh entry is needed after
  // switching the spawner on.
  reenter(30);
  secondsUntil([&] { return logCount("Player is alive") == 1; });
  EXPECT_FALSE(guarded->activeSelf()) << "doDestroyOnEnd switched it off";
  reenter(30);
  world.seconds(3);
  EXPECT_EQ(logCount("Enemy Spawned"), 1);

  // Steps out before the spawner comes back on, so that it does not find the player inside and
  // start a chase that would upset the totals below.
  placePlayer(-20);
  world.frames(3);
  switches.EnableDesiredSpawner();
  EXPECT_TRUE(guarded->activeSelf());

  // Without doDestroyOnEnd: a chase on every entry.
  for (int entry = 1; entry <= 2; ++entry) {
    reenter(0);
    // The guarded spawner's chase already left one such line, so the two entries bring the count
    // to 2 and then 3.
    secondsUntil([&] { return logCount("Player is alive") == 1 + entry; });
  }
  EXPECT_EQ(logCount("Enemy Spawned"), 3);
  EXPECT_TRUE(world.scene().find("SpawnersHolder/Always")->activeSelf());
}

TEST_F(Spawners, OnlyThePlayerStartsASpawn) {
  world.scene().find("Crate")->setPosition({0, 0, 0});
  // A player's entry at this spot gives a creature after about 2 s, so 3 s is enough to show that
  // the crate gives none.
  world.seconds(3);
  EXPECT_FALSE(anyCreature());
}

TEST_F(Spawners, EverySpawnIsAnnouncedWithTheNewCreature) {
  std::vector<dl::SceneObject*> announced;
  // Subscribed before the player enters, so the announcement cannot be missed.
  spawner("SpawnersHolder/Always")
      .OnSpawnCreature.subscribe(
          [&](dl::Component*, const game::Creature_Spawner::OnSpawnEnemyArgs& e) { announced.push_back(e.creature); });
  placePlayer(0);
  secondsUntil([&] { return anyCreature(); });
  ASSERT_EQ(announced.size(), 1u);
  // Compares addresses, so the event, the scene and `creatureAi()` must all refer to the same
  // creature, not to equal copies.
  EXPECT_EQ(announced[0], &creatures()[0]->object());
  EXPECT_EQ(spawner("SpawnersHolder/Always").creatureAi(), creatures()[0]);
}

}  // namespace
}  // namespace dltest
