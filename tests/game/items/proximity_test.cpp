// The reach of usable objects: exactly `range` is within reach, the plane or space
// distance each behaviour uses, the prompt following the reach, every interactable in
// reach acting on one press, the stale reach of a deactivated object, the one-shot
// pickups leaving the Interact action, and prompts that show the device last used.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "items_fixture.h"

namespace dltest {
namespace {

TEST(ProximityReach, ExactlyTheRangeIsWithinReachInTheDistanceOfEachBehaviour) {
  struct Case {
    const char* what;
    dl::Vec3 player;
    const char* object;
    bool taken;
  };
  // BatteryA at (1, 0), range 1, plane; Key at (20, 0), range 1.5, space.
  const Case cases[] = {
      {"battery exactly at range", {0, 0, 0}, "BatteryA", true},
      {"battery just past range", {-0.001f, 0, 0}, "BatteryA", false},
      {"battery: depth does not count", {0, 0, 4}, "BatteryA", true},
      {"item exactly at range, in depth", {20, 0, 1.5f}, "Key", true},
      {"item: depth counts", {20, 0, 1.6f}, "Key", false},
      {"item just past range", {18.499f, 0, 0}, "Key", false},
  };
  for (const Case& c : cases) {
    PickupsRoom room;
    room.placeAt(c.player);
    room.world.seconds(1);
    const dl::SceneObject* target = room.obj(c.object);
    const dl::UiGroup* prompt = target->findChild("Prompt")->find<dl::UiGroup>();
    EXPECT_EQ(prompt->opacity > 0.5f, c.taken) << c.what << ": prompt at " << prompt->opacity;
    room.interact();
    const bool taken = std::string(c.object) == "Key" ? room.key->isDissolving() : room.batteryA->isDissolving();
    EXPECT_EQ(taken, c.taken) << c.what;
  }
}

TEST(ProximityReach, OnePressActsOnOneInteractableInReachAndTheNextPressOnTheOther) {
  PickupsRoom room;
  room.placeAt({0.25f, 0, 0});  // A 0.75 away, B 0.75 away
  room.interact();
  EXPECT_NE(room.batteryA->isDissolving(), room.batteryB->isDissolving()) << "exactly one is taken";
  EXPECT_EQ(room.played("sounds/items/battery_pickup.wav"), 1);
  room.interact();
  EXPECT_TRUE(room.batteryA->isDissolving());
  EXPECT_TRUE(room.batteryB->isDissolving());
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 1 + 1 + 2.5f);
  EXPECT_EQ(room.played("sounds/items/battery_pickup.wav"), 2);
}

TEST(ProximityReach, ADeactivatedObjectKeepsItsLastDistanceAndOnlyTheItemChecksActivity) {
  PickupsRoom room;
  room.placeAt({0, 0, 0});
  room.obj("BatteryA")->setActive(false);
  room.placeAt({50, 0, 0});  // far away now, but A no longer measures
  room.interact();
  EXPECT_TRUE(room.batteryA->isDissolving()) << "the stale reach still counts";
  EXPECT_FALSE(room.batteryB->isDissolving()) << "B measured the new distance";

  room.placeAt({20, 0, 0});
  room.obj("Key")->setActive(false);
  room.interact();
  EXPECT_FALSE(room.key->isDissolving());
  EXPECT_FALSE(room.inventory->CheckForItem("IronKey"));
}

TEST(ProximityReach, APickupLeavesTheActionFadesItsPromptAndIsGoneAfterItsDissolve) {
  PickupsRoom room;
  room.placeAt({1.5f, 0, 0});  // A only
  room.world.seconds(1);
  const dl::UiGroup* prompt = room.obj("BatteryA/Prompt")->find<dl::UiGroup>();
  ASSERT_GT(prompt->opacity, 0.5f);
  const std::size_t before = room.interactSubscribers();
  const dl::SpriteDrawer* sprite = room.obj("BatteryA")->find<dl::SpriteDrawer>();
  room.interact();
  EXPECT_EQ(room.interactSubscribers(), before - 1);
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 2);

  room.interact();  // still in reach, already taken
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 2);
  room.world.seconds(1.0f);
  EXPECT_FLOAT_EQ(prompt->opacity, 0) << "faded out while dissolving, though the player stands in reach";
  room.world.seconds(1.0f);  // just over 2 s after the press
  ASSERT_NE(room.world.scene().find("BatteryA"), nullptr);
  EXPECT_FLOAT_EQ(sprite->drawnMaterial().getFloat("_Fade", 1), 0);
  room.world.seconds(0.1f);  // just over 2.1 s
  EXPECT_EQ(room.world.scene().find("BatteryA"), nullptr);
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 2);
}

TEST(ProximityReach, DissolvingOnePickupLeavesTheOthersMaterialAlone) {
  PickupsRoom room;
  room.placeAt({1.5f, 0, 0});  // A only
  room.interact();
  room.world.seconds(1);
  const float a = room.obj("BatteryA")->find<dl::SpriteDrawer>()->drawnMaterial().getFloat("_Fade", 1);
  const float b = room.obj("BatteryB")->find<dl::SpriteDrawer>()->drawnMaterial().getFloat("_Fade", 1);
  EXPECT_LT(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST(DevicePrompt, ShowsTheControlOfTheDeviceLastUsed) {
  GameWorld world;
  world.load(itemsFixture("prompt.scene.json"));
  const dl::UiImage* image = world.scene().find("Prompt")->find<dl::UiImage>();
  world.frame();
  EXPECT_EQ(image->sprite.path, "sprites/ui/glyphs/key_e.json") << "the keyboard before anything is used";
  world.devices->press("<Gamepad>/buttonSouth");
  world.frame();
  EXPECT_EQ(image->sprite.path, "sprites/ui/glyphs/generic_buttonWest.json");
  world.devices->press("<Keyboard>/a");
  world.frame();
  EXPECT_EQ(image->sprite.path, "sprites/ui/glyphs/key_e.json");
}

}  // namespace
}  // namespace dltest
