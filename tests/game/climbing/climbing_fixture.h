// The climbing room (tests/data/climbing/storage.scene.json): a ladder up to a slab, a block
// to pull up onto, a wall too tall to be a ledge and a crate, with the game's services.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/animation_state_machine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_body.h"
#include "game/Scripts/Interactables/MoveableCrate.h"
#include "game/Scripts/Player/LadderClimbing.h"
#include "game/Scripts/Player/Ledge_Detection.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "support/game_world.h"

namespace dltest {

class ClimbingRoom : public ::testing::Test {
 protected:
  ClimbingRoom() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/climbing/storage.scene.json");
    player = world.scene().find("Player");
    body = player->find<dl::PhysicsBody>();
    movement = player->find<game::Player_Movement>();
    anim = player->find<dl::AnimationStateMachine>();
    climber = world.scene().find("Player/Climber")->find<game::LadderClimbing>();
    hands = world.scene().find("Player/Hands")->find<game::Ledge_Detection>();
    crateObject = world.scene().find("Crate");
    crate = crateObject->find<game::MoveableCrate>();
    crateBody = crateObject->find<dl::PhysicsBody>();
  }

  // Puts the player's feet at (x, y) and lets it settle.
  void standAt(float x, float y = 0) {
    player->setPosition({x, y, 0});
    world.frames(10);
  }
  void press(const char* path) { world.devices->press(path); }
  void release(const char* path) { world.devices->release(path); }
  void tap(const char* path) {
    press(path);
    world.frame();
    release(path);
    world.frame();
  }
  int logged(const std::string& line) const {
    const auto& lines = world.ctx.log.captured();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  dl::Vec3 feet() const { return player->position(); }
  // Each climbing step plays the rung sound once.
  int steps() const {
    int n = 0;
    for (const auto& r : world.audio->played()) n += r.clip == "sounds/player/ladder_step.wav";
    return n;
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  dl::PhysicsBody* body = nullptr;
  game::Player_Movement* movement = nullptr;
  dl::AnimationStateMachine* anim = nullptr;
  game::LadderClimbing* climber = nullptr;
  game::Ledge_Detection* hands = nullptr;
  dl::SceneObject* crateObject = nullptr;
  game::MoveableCrate* crate = nullptr;
  dl::PhysicsBody* crateBody = nullptr;
};

}  // namespace dltest
