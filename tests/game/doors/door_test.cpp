// Doors: the key unlocking and opening on one press, the next press closing, a locked
// door refusing with its sound, a door opened from outside and locked again staying open,
// an open door behind the player leaving the press alone, and the teleport's timings.
#include "doors_fixture.h"

namespace dltest {
namespace {

constexpr const char* kOpen = "sounds/doors/door_open.wav";
constexpr const char* kClose = "sounds/doors/door_close.wav";
constexpr const char* kUnlock = "sounds/doors/door_unlock.wav";
constexpr const char* kLocked = "sounds/doors/door_locked.wav";

struct DoorParts {
  game::Door* door;
  dl::CollisionBox* collider;
  dl::LightBlocker* shadow;
  dl::SpriteDrawer* panel;
};
DoorParts partsOf(const DoorsRoom& room, const char* path) {
  return {room.get<game::Door>(path), room.get<dl::CollisionBox>(path), room.get<dl::LightBlocker>(path),
          room.get<dl::SpriteDrawer>(path)};
}
void expectClosed(const DoorParts& d, const char* when) {
  EXPECT_FALSE(d.door->isOpen) << when;
  EXPECT_TRUE(d.collider->live()) << when << ": the collider blocks";
  EXPECT_TRUE(d.shadow->live()) << when << ": the shadow caster is on";
  EXPECT_FALSE(d.panel->visible) << when << ": the open panel is hidden";
}
void expectOpen(const DoorParts& d, const char* when) {
  EXPECT_TRUE(d.door->isOpen) << when;
  EXPECT_FALSE(d.collider->live()) << when;
  EXPECT_FALSE(d.shadow->live()) << when;
  EXPECT_TRUE(d.panel->visible) << when;
}

TEST(Door, TheKeyUnlocksUsesItselfUpAndOpensOnTheSamePressAndTheNextPressCloses) {
  DoorsRoom room;
  const DoorParts d = partsOf(room, "LockedDoor");
  expectClosed(d, "at the start");
  room.giveKey("BrassKey");
  room.placeAt({0.5f, 0, 1});  // exactly `range` from the door's position plus its offset
  room.interact();
  EXPECT_FALSE(d.door->isLocked);
  EXPECT_FALSE(room.inventory->CheckForItem("BrassKey"));
  EXPECT_EQ(room.played(kUnlock), 1);
  EXPECT_EQ(room.played(kOpen), 1);
  EXPECT_EQ(room.logged("Not Locked"), 1);
  EXPECT_EQ(room.logged("Item Used"), 1);
  EXPECT_EQ(room.logged("BrassKey Item Removed"), 1);
  expectOpen(d, "right after the unlocking press");
  room.world.seconds(1.05f);
  EXPECT_FLOAT_EQ(room.obj("LockedDoor")->localScale().x, 1) << "swung open over `duration`";

  room.interact();
  EXPECT_FALSE(d.door->isOpen);
  EXPECT_EQ(room.played(kClose), 1);
  EXPECT_FALSE(d.collider->live()) << "still passable while it swings shut";
  room.world.seconds(0.9f);
  EXPECT_TRUE(d.panel->visible);
  room.world.seconds(0.2f);
  expectClosed(d, "after the close");
  EXPECT_FLOAT_EQ(room.obj("LockedDoor")->localScale().x, -0.01f);
  EXPECT_EQ(room.played(kUnlock), 1) << "unlocked once only";
}

TEST(Door, WithoutItsKeyALockedDoorPlaysTheLockedSoundOnEveryPressAndStaysShut) {
  DoorsRoom room;
  const DoorParts d = partsOf(room, "LockedDoor");
  room.giveKey("IronKey");
  room.placeAt({0.5f, 0, 0});
  room.interact();
  room.interact();
  EXPECT_EQ(room.played(kLocked), 2);
  EXPECT_EQ(room.logged("Not Locked"), 2) << "written before the lock is looked at";
  EXPECT_EQ(room.played(kOpen), 0);
  EXPECT_TRUE(room.inventory->CheckForItem("IronKey"));
  expectClosed(d, "after two refused presses");

  room.placeAt({0.5f, 0, 1.01f});  // just out of reach: nothing at all
  room.interact();
  EXPECT_EQ(room.played(kLocked), 2);
  EXPECT_EQ(room.logged("Not Locked"), 2);
}

TEST(Door, OpenedFromOutsideAndLockedAgainItStaysOpenUntilTheKeyComes) {
  DoorsRoom room;
  const DoorParts d = partsOf(room, "LockedDoor");
  d.door->isLocked = false;
  d.door->OpenDoor();  // far from the player: no reach needed
  d.door->isLocked = true;
  room.world.seconds(1.1f);
  expectOpen(d, "opened by the console");

  room.placeAt({0.5f, 0, 0});
  room.interact();
  EXPECT_EQ(room.played(kLocked), 1);
  expectOpen(d, "a locked press leaves it open");

  room.giveKey("BrassKey");
  room.interact();
  EXPECT_FALSE(d.door->isLocked);
  EXPECT_EQ(room.played(kUnlock), 1);
  EXPECT_EQ(room.played(kClose), 1) << "the unlocking press closes the open door";
}

TEST(Door, ReopeningWhileItSwingsShutKeepsItOpen) {
  DoorsRoom room;
  const DoorParts d = partsOf(room, "LockedDoor");
  room.giveKey("BrassKey");
  room.placeAt({0.5f, 0, 0});
  room.interact();  // unlock and open
  room.world.seconds(1.1f);
  room.interact();  // close...
  room.world.seconds(0.5f);
  room.interact();  // ...and open again before the close has ended
  room.world.seconds(1.1f);
  expectOpen(d, "after the interrupted close");
}

TEST(Door, AnOpenDoorBehindThePlayerIgnoresThePressAndHidesItsPromptUntilThePlayerTurns) {
  DoorsRoom room;
  const DoorParts d = partsOf(room, "LockedDoor");
  const dl::UiGroup* prompt = room.get<dl::UiGroup>("LockedDoor/Prompt");
  d.door->isLocked = false;
  d.door->OpenDoor();
  room.world.seconds(1.1f);
  // Walked through to the right and on: the doorway (x 0.5) lies behind, still in reach.
  room.placeAt({1.3f, 0, 0});
  room.world.seconds(2.5f);
  ASSERT_LE(d.door->distance(), d.door->range);
  EXPECT_LT(prompt->opacity, 0.05f);
  room.interact();
  room.world.seconds(1.1f);
  expectOpen(d, "a press with the back to the door");
  EXPECT_EQ(room.played(kClose), 0);

  // Turning round (a tap of A) puts the door in front: the prompt shows and E closes it.
  room.world.devices->press("<Keyboard>/a");
  room.world.frame();
  room.world.devices->release("<Keyboard>/a");
  room.world.seconds(2.5f);
  EXPECT_FALSE(room.movement->isFacingRight);
  EXPECT_GT(prompt->opacity, 0.9f);
  room.interact();
  EXPECT_EQ(room.played(kClose), 1);

  // In the doorway itself either way counts as facing it.
  room.world.seconds(1.1f);
  room.interact();  // open again
  room.world.seconds(1.1f);
  room.placeAt({0.6f, 0, 0});
  room.world.devices->press("<Keyboard>/d");
  room.world.frame();
  room.world.devices->release("<Keyboard>/d");
  ASSERT_TRUE(room.movement->isFacingRight);
  room.interact();
  EXPECT_EQ(room.played(kClose), 2);
}

TEST(Door, TheTeleportCoversTheScreenMovesThePlayerAt0_9AndUncoversFrom1_2To2_2) {
  DoorsRoom room;
  const dl::UiGroup* cover = room.get<dl::UiGroup>("HUD/Cover");
  game::Door* door = room.get<game::Door>("StairsDoor");
  room.placeAt({20.5f, 0, 0});
  room.interact();
  EXPECT_EQ(room.played(kOpen), 1);

  room.world.seconds(0.85f);
  EXPECT_FLOAT_EQ(room.player->position().x, 20.5f) << "not moved before 0.9 s";
  EXPECT_GT(cover->opacity, 0.8f);
  room.world.seconds(0.1f);  // 0.95 s
  EXPECT_EQ(room.player->position(), dl::Vec3(100, -20, 0));
  EXPECT_FLOAT_EQ(cover->opacity, 1) << "fully covered when the player moves";
  room.world.seconds(0.2f);  // 1.15 s
  EXPECT_FLOAT_EQ(cover->opacity, 1);
  EXPECT_EQ(room.played(kClose), 0);
  room.world.seconds(0.1f);  // 1.25 s
  EXPECT_EQ(room.played(kClose), 1);
  EXPECT_LT(cover->opacity, 1) << "lifting from 1.2 s";
  room.world.seconds(0.9f);  // 2.15 s
  EXPECT_GT(cover->opacity, 0);
  room.world.seconds(0.1f);  // 2.25 s
  EXPECT_FLOAT_EQ(cover->opacity, 0);
  EXPECT_FALSE(door->isOpen) << "a teleporting door never opens";
  EXPECT_TRUE(room.movement->allow) << "the player keeps control";
}

}  // namespace
}  // namespace dltest
