// The catch handling: a passing creature leaves the player be; a catch stops the player,
// plays the death screen with the creature's own text and reloads the level 10.5 s later;
// only spawners under "SpawnersHolder" (switched off at the start or not) can kill.
#include <cmath>

#include "creature_fixture.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Creature/EnableSpawner.h"
#include "game/Scripts/Player/PlayerCaught.h"
#include "game/Scripts/Player/Player_Movement.h"

namespace dltest {
namespace {

// Follows a spawner's chase through to what happens to the player: left alone, or stopped, shown
// the death screen and sent back by a level reload. Most tests teleport the player into a trigger
// and wait for a log line that names the outcome, and later time offsets count from that frame.
// The helpers look their components up on each call, but `movement` and `body` go through
// `player`, which the fixture sets only in `load()`. After the game's own reload the player has to
// be found by name again.
class Caught : public CreatureStrip {
 protected:
  game::Player_Movement& movement() const { return *player->find<game::Player_Movement>(); }
  dl::PhysicsBody& body() const { return *player->find<dl::PhysicsBody>(); }
  float coverOpacity() const { return world.scene().find("Screen/DeathCover")->find<dl::UiGroup>()->opacity; }
  dl::UiText& text() const { return *world.scene().find("Screen/DeathText")->find<dl::UiText>(); }
};

TEST_F(Caught, PassingCreatureOnlyReportsThePlayerAlive) {
  placePlayer(0);
  secondsUntil([&] { return logCount("Player is alive") == 1; });
  EXPECT_EQ(logCount("Enemy Spawned"), 1);
  EXPECT_EQ(logCount("Player is Dead"), 0);
  EXPECT_TRUE(movement().allow);
  EXPECT_EQ(body().bodyType, dl::BodyType::Dynamic);
}

TEST_F(Caught, CatchStopsThePlayerShowsTheCreaturesTextAndReloadsAfterTenAndAHalfSeconds) {
  placePlayer(0);
  setLit(true);
  secondsUntil([&] { return logCount("Player is Dead") == 1; });
  EXPECT_FALSE(movement().allow);
  EXPECT_EQ(body().bodyType, dl::BodyType::Static);
  EXPECT_EQ(text().text, "test creature text");
  // Taken after the catch, so the held key below is the only thing that could change it.
  const float x = player->position().x;
  world.devices->press("<Keyboard>/d");
  world.seconds(1.4f);
  EXPECT_EQ(player->position().x, x) << "no input moves the body";
  world.devices->release("<Keyboard>/d");
  // At 1.4 s the cover is still clear and at 2.1 s it is full, so the darkening has to fall
  // between these two checks.
  EXPECT_EQ(coverOpacity(), 0.0f);
  world.seconds(0.7f);  // 2.1 s
  EXPECT_EQ(coverOpacity(), 1.0f);
  dl::SceneObject* caught = player->findChild("Caught");
  // `std::remainder` folds the angle into -180 to 180, so a stored 355 also reads as -5.
  EXPECT_NEAR(std::remainder(caught->localEuler().z, 360.0f), -5.0f, 1e-3f);
  EXPECT_EQ(caught->localPosition().z, 4.0f);
  EXPECT_EQ(text().color.a, 0.0f);
  world.seconds(3);  // 5.1 s
  EXPECT_EQ(text().color.a, 1.0f);
  world.seconds(5);  // 10.1 s
  EXPECT_EQ(text().color.a, 0.0f);
  // The reloaded level has the player back where the file puts it.
  world.seconds(0.3f);  // 10.4 s
  // The test moved the player to 0 while the file has -20, so the position tells whether the
  // reload has happened. The checks at 10.4 s and 10.6 s bracket the 10.5 s delay.
  EXPECT_EQ(world.scene().find("Player")->position().x, 0.0f);
  world.seconds(0.2f);  // 10.6 s
  EXPECT_EQ(world.scene().find("Player")->position().x, -20.0f) << "the level reloaded";
  EXPECT_EQ(logCount("Player is Dead"), 1);
}

TEST_F(Caught, SpawnerKeptOffAtTheStartCanStillKillOnceSwitchedOn) {
  auto* caught = player->findChild("Caught")->find<game::PlayerCaught>();
  ASSERT_EQ(caught->spawners.size(), 2u);
  // The guarded spawner is still switched off here, yet it is already in the list. A list of
  // active spawners alone would have one entry.
  EXPECT_EQ(caught->spawners[1].get(), world.scene().find("SpawnersHolder/Guarded"));
  world.scene().find("Switches")->find<game::EnableSpawner>()->EnableDesiredSpawner();
  placePlayer(30);
  setLit(true);
  secondsUntil([&] { return logCount("Player is Dead") == 1; });
  // `secondsUntil` returns quietly after its 20 s limit, so the outcome has to be checked again
  // here.
  EXPECT_EQ(logCount("Player is Dead"), 1);
  EXPECT_FALSE(movement().allow);
}

TEST_F(Caught, SpawnerOutsideTheHolderCannotKill) {
  placePlayer(60);
  setLit(true);
  // The creature must exist before it can be subscribed to, and the subscription must be in place
  // before it reports its catch.
  world.seconds(0.6f);
  ASSERT_EQ(creatures().size(), 1u);
  creatures()[0]->SearchEndResult.subscribe(
      [this](dl::Component*, const game::Creature_Chase_AI::SearchEndResultArgs& e) { results.push_back(e); });
  secondsUntil([&] { return !results.empty(); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].didCatchPlayer) << "it caught the player";
  // Longer than the 10.5 s reload delay, so a reload set off by this catch would have happened by
  // the checks below.
  world.seconds(11);
  EXPECT_EQ(logCount("Enemy Spawned"), 0);
  EXPECT_EQ(logCount("Player is Dead"), 0);
  EXPECT_TRUE(movement().allow);
  // Compares addresses: a reloaded level would have a new player object.
  EXPECT_EQ(world.scene().find("Player"), player) << "no reload";
}

}  // namespace
}  // namespace dltest
