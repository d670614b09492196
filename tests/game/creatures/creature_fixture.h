// The creatures' strip (tests/data/creatures/creatures.scene.json) loaded through the real
// loader with the game's services: helpers to teleport the player, light it, spawn a test
// creature by hand and follow what the creatures report.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object_copy.h"
#include "engine/core/scene.h"
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"
#include "game/Scripts/Creature/Creature_Spawner.h"
#include "game/Scripts/Player/DetectLight.h"
#include "support/game_world.h"

namespace dltest {

inline constexpr const char* kTestCreature = "../tests/data/creatures/creature.template.json";

class CreatureStrip : public ::testing::Test {
 protected:
  CreatureStrip() {
    world.ctx.assets.allowFolder(DIMLIGHT_TEST_DATA_DIR);  // the test creature's template
    load();
  }

  void load() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/creatures/creatures.scene.json");
    player = world.scene().find("Player");
    detect = player->find<game::DetectLight>();
    world.frame();  // creation steps
  }

  void placePlayer(float x) { player->setPosition({x, 0, 0}); }
  void setLit(bool lit) { detect->isFlashLightOn = lit; }

  game::Creature_Spawner& spawner(const std::string& path) {
    return *world.scene().find(path)->find<game::Creature_Spawner>();
  }

  // A creature spawned by hand at (x, 0), as a spawner would before placing it.
  game::Creature_Chase_AI& spawnCreature(float x) {
    const dl::ObjectTemplate* t = world.ctx.assets.get<dl::ObjectTemplate>(kTestCreature).get();
    EXPECT_NE(t, nullptr);
    dl::SceneObject& creature = world.scene().spawn(*t->root, {x, 0, 0}, dl::Quat{});
    auto* ai = creature.find<game::Creature_Chase_AI>();
    ai->SearchEndResult.subscribe(
        [this](dl::Component*, const game::Creature_Chase_AI::SearchEndResultArgs& e) { results.push_back(e); });
    return *ai;
  }

  std::vector<game::Creature_Chase_AI*> creatures() const {
    return world.scene().findAllComponents<game::Creature_Chase_AI>();
  }

  int logCount(const std::string& line) const {
    const auto& lines = world.ctx.log.captured();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // Frames until `done` holds (at most `limit` seconds); the game time it took.
  template <class F>
  float secondsUntil(F done, float limit = 20) {
    const double start = world.ctx.clock.time();
    for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) world.frame();
    return static_cast<float>(world.ctx.clock.time() - start);
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::DetectLight* detect = nullptr;
  std::vector<game::Creature_Chase_AI::SearchEndResultArgs> results;
};

}  // namespace dltest
