// The doors room (tests/data/doors/doors.scene.json) through the real loader, with helpers
// to place the player, press Interact for one frame and count the sounds that played.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/light_blocker.h"
#include "engine/render/sprite_drawer.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Interactables/Inspect.h"
#include "game/Scripts/Interactables/Locker.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "support/game_world.h"

namespace dltest {

inline std::string doorsFixture(const std::string& name) {
  return std::string(DIMLIGHT_TEST_DATA_DIR) + "/doors/" + name;
}

class DoorsRoom {
 public:
  DoorsRoom() {
    world.load(doorsFixture("doors.scene.json"));
    player = obj("Player");
    inventory = player->find<game::Inventory_System>();
    movement = player->find<game::Player_Movement>();
    world.frame();
  }

  dl::SceneObject* obj(const char* path) const {
    dl::SceneObject* o = world.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  template <class T>
  T* get(const char* path) const {
    return obj(path)->find<T>();
  }
  void placeAt(dl::Vec3 p) {
    player->setPosition(p);
    world.frame();
  }
  // Down for one frame (the press acts in that frame's input phase), then up.
  void interact() {
    world.devices->press("<Keyboard>/e");
    world.frame();
    world.devices->release("<Keyboard>/e");
  }
  int played(const std::string& clip) const {
    int n = 0;
    for (const auto& r : world.audio->played())
      if (r.clip == clip) ++n;
    return n;
  }
  int logged(const std::string& line) const {
    int n = 0;
    for (const auto& l : world.ctx.log.captured())
      if (l == line) ++n;
    return n;
  }
  void giveKey(const std::string& id) { inventory->AddItem(id, {}, {1, 1, 1, 1}, {100, 100}); }
  float timeScale() const { return world.ctx.clock.timeScale(); }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::Inventory_System* inventory = nullptr;
  game::Player_Movement* movement = nullptr;
};

}  // namespace dltest
