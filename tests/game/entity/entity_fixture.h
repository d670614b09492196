// The dark strip of tests/data/entity/basement.scene.json loaded through the real loader
// with the game's services: helpers to stand the player in darkness or under one of the
// three lamps, and to count what the jump scare left in the logs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "game/Scripts/Creature/Entity0_Controller.h"
#include "game/Scripts/Player/DetectLight.h"
#include "game/Scripts/Player/PlayerJumpscare.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {

inline constexpr float kDark = 0, kLamp = 20, kRed = 40, kOdd = 60;
inline constexpr const char* kScream = "sounds/scares/jumpscare_scream.wav";

class DarkStrip : public ::testing::Test {
 protected:
  DarkStrip() { load(); }
  void load() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/entity/basement.scene.json");
    world.ctx.log.clearCaptured();
    player = world.scene().find("Player");
    detect = player->find<game::DetectLight>();
    sanity = player->find<game::Sanity>();
    jumpscare = player->find<game::PlayerJumpscare>();
    entityObject = world.scene().find("Room/Entity");
    entity = entityObject->find<game::Entity0_Controller>();
    cam = world.scene().find("Rig/Cam");
  }

  void standAt(float x) { player->setPosition({x, 0, 0}); }
  void faceLeft() { player->setLocalScale({-1, 1, 1}); }
  // Frames until `done` holds (at most `limit` seconds); the game time it took.
  template <class F>
  float secondsUntil(F done, float limit = 30) {
    const double start = world.ctx.clock.time();
    for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) world.frame();
    return static_cast<float>(world.ctx.clock.time() - start);
  }
  int screams() const {
    const auto& played = world.audio->played();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [](const auto& r) { return r.clip == kScream; }));
  }
  int logCount(const std::string& line) const {
    const auto& lines = world.ctx.log.captured();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Past the entity's first wait, with it following in the dark and shown.
  void waitUntilShown() {
    standAt(kDark);
    secondsUntil([&] { return entity->allowEntityToSpawn; });
    secondsUntil([&] { return entity->visible(); }, 3);
    ASSERT_TRUE(entity->visible());
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::DetectLight* detect = nullptr;
  game::Sanity* sanity = nullptr;
  game::PlayerJumpscare* jumpscare = nullptr;
  dl::SceneObject* entityObject = nullptr;
  game::Entity0_Controller* entity = nullptr;
  dl::SceneObject* cam = nullptr;
};

}  // namespace dltest
