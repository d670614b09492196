// The lobby greybox (tests/data/elevator/lobby.scene.json) loaded through the real
// loader: the player placed by hand, the Interact key held and let go, the barricade,
// the elevator and the ride at hand.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/Handle_Barricade.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"
#include "game/Scripts/Levels/Level_1/Elevator/ElevatorController.h"
#include "game/Scripts/Levels/Level_1/Elevator/Lvl1_ElevatorScene.h"
#include "support/game_world.h"

namespace dltest {

// Tests may call SetUp again in mid-test to reload the scene into the same world. The accessors
// look their object up on each call, so they find the newly loaded one; a reference kept from
// before a reload should not be reused.
class Lobby : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/elevator/lobby.scene.json");
    world.frame();
  }
  // A wrong path throws with its name instead of handing back null. The component lookups built on
  // this are dereferenced unchecked, so the object must carry that component.
  dl::SceneObject& at(const std::string& path) {
    dl::SceneObject* o = world.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  game::Handle_Barricade& barricade() { return *at("Barricade").find<game::Handle_Barricade>(); }
  game::ElevatorController& elevator() { return *at("Elevator").find<game::ElevatorController>(); }
  game::Lvl1_ElevatorScene& ride() { return *at("Ride").find<game::Lvl1_ElevatorScene>(); }
  game::Inventory_System& inventory() { return *at("Player").find<game::Inventory_System>(); }
  void placePlayer(float x) { at("Player").setPosition({x, 0, 0}); }
  void giveCrowbar() { inventory().AddItem("Crowbar", {}, {1, 1, 1, 1}, {100, 100}); }
  // The key stays down across frames until releaseInteract, and time only passes when the test
  // advances the world.
  void holdInteract() { world.devices->press("<Keyboard>/e"); }
  void releaseInteract() { world.devices->release("<Keyboard>/e"); }
  // Raises the completion event directly, without solving the puzzle.
  void powerOn() {
    at("ElectricBox").find<game::ElectricBox>()->OnElectricBoxPuzzleComplete.raise(nullptr, {"ElectricBox"});
  }
  // Only the event is raised; activePlanks is not touched.
  void planksOff() { barricade().OnBarricadesRemoved.raise(&barricade(), {}); }

  GameWorld world;
};

}  // namespace dltest
