// Level_1's storage room: the crowbar and the wires cannot be taken from the floor or the
// crate's top, the crate comes back from wherever it is pushed, and a fall from the
// mezzanine lands on the floor.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "support/game_world.h"

namespace dltest {
namespace {

constexpr float kRoomX = 270;
constexpr float kFloorY = -120;

class StorageRoom : public ::testing::Test {
 protected:
  StorageRoom() {
    world.load("Level_1");
    player = world.scene().find("Player");
    crate = world.scene().find("Storage/Crate");
    world.frame();
  }
  void standAt(float roomX, float height = 0) {
    player->setPosition({kRoomX + roomX, kFloorY + height, 0});
    world.frames(20);
  }
  void tap(const char* path) {
    world.devices->press(path);
    world.frame();
    world.devices->release(path);
    world.frames(20);
  }
  bool carries(const std::string& id) { return player->find<game::Inventory_System>()->CheckForItem(id); }
  float crateX() const { return crate->position().x - kRoomX; }

  GameWorld world;
  dl::SceneObject* player = nullptr;
  dl::SceneObject* crate = nullptr;
};

struct Spot {
  const char* name;
  float roomX;
  float height;       // 0: the floor; 2.05: the top of the crate, brought there first
  const char* takes;  // the item E takes there, if any
};

class ItemReach : public StorageRoom, public ::testing::WithParamInterface<Spot> {};

TEST_P(ItemReach, OnlyTheMezzanineAndTheShelfTopReachTheItems) {
  const Spot& spot = GetParam();
  if (spot.height == 2.05f) crate->setPosition({kRoomX + spot.roomX, kFloorY, 0});
  standAt(spot.roomX, spot.height);
  tap("<Keyboard>/e");
  EXPECT_EQ(carries("Crowbar"), std::string(spot.takes) == "Crowbar");
  EXPECT_EQ(carries("Wires"), std::string(spot.takes) == "Wires");
}

INSTANTIATE_TEST_SUITE_P(Places, ItemReach,
                         ::testing::Values(Spot{"FloorUnderTheCrowbar", 19, 0, ""},
                                           Spot{"FloorAtTheShelf", 26.1f, 0, ""},
                                           Spot{"CrateUnderTheCrowbar", 19, 2.05f, ""},
                                           Spot{"CrateAtTheShelf", 25.5f, 2.05f, ""},
                                           Spot{"Mezzanine", 18.5f, 5, "Crowbar"}, Spot{"ShelfTop", 28, 4, "Wires"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StorageRoom, TheCratePushedIntoTheCornerIsPulledBackOut) {
  standAt(21);  // right of the crate, facing left into it
  world.devices->press("<Keyboard>/a");
  world.frames(2);
  world.devices->press("<Keyboard>/e");
  world.seconds(9);  // grabbed after a second, then pushed to the end wall
  world.devices->release("<Keyboard>/a");
  EXPECT_NEAR(crateX(), 1, 0.05f);
  EXPECT_NEAR(crate->position().y, kFloorY, 0.05f);
  world.devices->press("<Keyboard>/d");  // turning away pulls it
  world.seconds(3);
  world.devices->release("<Keyboard>/d");
  world.devices->release("<Keyboard>/e");
  EXPECT_GT(crateX(), 4);
}

TEST_F(StorageRoom, AFallFromTheMezzanineLandsOnTheFloor) {
  standAt(21, 5);
  world.devices->press("<Keyboard>/d");
  world.seconds(1);
  world.devices->release("<Keyboard>/d");
  world.seconds(1);
  EXPECT_NEAR(player->position().y, kFloorY, 0.05f);
  EXPECT_GT(player->position().x, kRoomX + 22);
  EXPECT_EQ(world.scenes->activeSceneName(), "Level_1");
}

}  // namespace
}  // namespace dltest
