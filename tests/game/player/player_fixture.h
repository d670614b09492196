// The player's room (tests/data/player/room.scene.json) loaded through the real loader
// and run with the game's services.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/physics/physics_body.h"
#include "game/Scripts/Player/DetectLight.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Sanity.h"
#include "support/game_world.h"

namespace dltest {

inline std::string fixture(const std::string& name) { return std::string(DIMLIGHT_TEST_DATA_DIR) + "/player/" + name; }

class PlayerRoom : public ::testing::Test {
 protected:
  PlayerRoom() { load(); }
  void load() {
    world.load(fixture("room.scene.json"));
    player = world.scene().find("Player");
    movement = player->find<game::Player_Movement>();
    detect = player->find<game::DetectLight>();
    sanity = player->find<game::Sanity>();
    body = player->find<dl::PhysicsBody>();
  }
  // Teleports the player (feet) to x on the floor.
  void placeAt(float x) { player->setPosition({x, 0, 0}); }
  void press(const char* path) { world.devices->press(path); }
  void release(const char* path) { world.devices->release(path); }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::Player_Movement* movement = nullptr;
  game::DetectLight* detect = nullptr;
  game::Sanity* sanity = nullptr;
  dl::PhysicsBody* body = nullptr;
};

}  // namespace dltest
