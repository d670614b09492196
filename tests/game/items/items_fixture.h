// The pickups room (tests/data/items/pickups.scene.json) through the real loader, with
// helpers to place the player, press a control for one frame and read what was logged
// and which sounds played.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/light_emitter.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Interactables/Batteries.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Player/DetectLight.h"
#include "game/Scripts/Player/FlashLight.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "support/game_world.h"

namespace dltest {

inline std::string itemsFixture(const std::string& name) {
  return std::string(DIMLIGHT_TEST_DATA_DIR) + "/items/" + name;
}

// A fresh room per instance, so a table of cases can load one per row.
class PickupsRoom {
 public:
  PickupsRoom() {
    world.load(itemsFixture("pickups.scene.json"));
    player = obj("Player");
    detect = player->find<game::DetectLight>();
    inventory = player->find<game::Inventory_System>();
    flashLight = obj("Player/FlashLight")->find<game::FlashLight>();
    beam = obj("Player/FlashLight/Beam")->find<dl::LightEmitter>();
    glow = obj("Player/FlashLight/Glow")->find<dl::LightEmitter>();
    batteryA = obj("BatteryA")->find<game::Batteries>();
    batteryB = obj("BatteryB")->find<game::Batteries>();
    key = obj("Key")->find<game::Item>();
    torch = obj("TorchItem")->find<game::Item>();
    world.frame();  // creation, and every interactable measures once
  }

  dl::SceneObject* obj(const char* path) const {
    dl::SceneObject* o = world.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Puts the player there and lets one frame measure the distances.
  void placeAt(dl::Vec3 p) {
    player->setPosition(p);
    world.frame();
  }
  // Down for one frame, then up: one performed phase.
  void tap(const char* path) {
    world.devices->press(path);
    world.frame();
    world.devices->release(path);
    world.frame();
  }
  void interact() { tap("<Keyboard>/e"); }
  void flashlightButton() { tap("<Keyboard>/f"); }

  std::size_t interactSubscribers() const {
    return player->find<game::PlayerInputManager>()->playerInput->Player().Interact().performed.subscriberCount();
  }
  // Sounds started so far with this clip.
  int played(const std::string& clip) const {
    int n = 0;
    for (const auto& r : world.audio->played())
      if (r.clip == clip) ++n;
    return n;
  }
  std::vector<std::string> logged() const { return world.ctx.log.captured(); }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  game::DetectLight* detect = nullptr;
  game::Inventory_System* inventory = nullptr;
  game::FlashLight* flashLight = nullptr;
  dl::LightEmitter* beam = nullptr;
  dl::LightEmitter* glow = nullptr;
  game::Batteries* batteryA = nullptr;
  game::Batteries* batteryB = nullptr;
  game::Item* key = nullptr;
  game::Item* torch = nullptr;
};

}  // namespace dltest
