// The inventory: emptied at creation, the slot scan of AddItem, removal of the first match
// only, the full-inventory refusal and its retry, what a slot shows, and an item handed to
// the player through a slot that is free again on the same press.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "items_fixture.h"

namespace dltest {
namespace {

using IDs = std::vector<std::string>;

// Counts lines equal to the whole text, not lines containing it. The cast lets the result be
// compared with plain int literals.
int count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(Inventory_System, StartsEmptyWithEverySlotBlackAndFadingOut) {
  PickupsRoom room;
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"", "", ""})) << "what the editor left is cleared";
  // Time for the fade: the slots are expected to reach opacity 0 within this half second.
  room.world.seconds(0.5f);
  for (const char* path : {"HUD/Row/Slot0", "HUD/Row/Slot1", "HUD/Row/Slot2"}) {
    const dl::SceneObject* s = room.obj(path);
    EXPECT_FLOAT_EQ(s->find<dl::UiGroup>()->opacity, 0) << path;
    EXPECT_FALSE(s->find<dl::UiImage>()->sprite) << path;
    // The colour itself stays opaque black; it is the group's opacity that hides the slot.
    EXPECT_EQ(s->find<dl::UiImage>()->color, (dl::Color{0, 0, 0, 1})) << path;
    EXPECT_EQ(s->find<dl::UiRect>()->size, (dl::Vec2{60, 60})) << path << ": sizes are left as they are";
  }
}

// The scan stops at the first slot that is free or holds the ID, whichever comes first, so it does
// not look ahead for a copy. In {"A", "", "Wires"} slot 1 is taken before slot 2 is seen, and
// Wires is carried twice.
TEST(Inventory_System, AddItemTakesTheFirstSlotThatIsEmptyOrAlreadyHoldsTheID) {
  struct Case {
    IDs before;
    IDs after;
  };
  const Case cases[] = {
      {{"", "Wires", ""}, {"Wires", "Wires", ""}},  // the empty slot comes first: carried twice
      {{"Wires", "", ""}, {"Wires", "", ""}},       // already carried before the free slot
      {{"A", "", "Wires"}, {"A", "Wires", "Wires"}},
      {{"A", "B", "C"}, {"A", "B", "C"}},  // full
  };
  for (const Case& c : cases) {
    PickupsRoom room;
    // Written directly, past AddItem, so that layouts such as a copy behind a free slot can be set
    // up.
    room.inventory->itemIDs = c.before;
    room.world.ctx.log.clearCaptured();
    room.inventory->AddItem("Wires", {}, {1, 1, 1, 1}, {100, 100});
    EXPECT_EQ(room.inventory->itemIDs, c.after);
    // The line is logged only when a slot changed. An item already carried and a full inventory
    // both leave the IDs alone, so neither logs it.
    EXPECT_EQ(count(room.logged(), "Wires Item Added"), c.before == c.after ? 0 : 1);
  }
}

TEST(Inventory_System, RemoveItemEmptiesOnlyTheFirstMatchAndRestoresItsSlot) {
  PickupsRoom room;
  dl::SceneObject* slot0 = room.obj("HUD/Row/Slot0");
  room.inventory->itemIDs = {"", "A", ""};
  room.inventory->AddItem("Wires", room.obj("Key")->find<dl::SpriteDrawer>()->sprite, {1, 0, 0, 1}, {80, 40});
  // The second copy is set by hand: AddItem would find Wires in slot 0 and stop there, never
  // reaching slot 2.
  room.inventory->itemIDs[2] = "Wires";
  EXPECT_EQ(slot0->find<dl::UiRect>()->size, (dl::Vec2{80, 40}));

  room.world.ctx.log.clearCaptured();
  room.inventory->RemoveItem("Wires");
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"", "A", "Wires"}));
  EXPECT_TRUE(room.inventory->CheckForItem("Wires"));
  // A removal sets the slot to 100 by 100, neither the item's 80 by 40 nor the 60 by 60 the slot
  // began with.
  EXPECT_EQ(slot0->find<dl::UiRect>()->size, (dl::Vec2{100, 100}));
  EXPECT_FALSE(slot0->find<dl::UiImage>()->sprite);
  EXPECT_EQ(slot0->find<dl::UiImage>()->color, (dl::Color{0, 0, 0, 1}));
  EXPECT_EQ(room.logged(), (IDs{"Wires Item Removed"}));

  room.inventory->RemoveItem("Crowbar");  // not carried: nothing, silently
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"", "A", "Wires"}));
  // Still the one line from the first removal, so the failed one logged nothing.
  EXPECT_EQ(room.logged().size(), 1u);
}

TEST(PickupNotice, EachPickupIsNamedOnTheScreenForAMoment) {
  PickupsRoom room;
  auto* notice = room.obj("HUD/Notice");
  const auto opacity = [&] { return notice->find<dl::UiGroup>()->opacity; };
  EXPECT_EQ(opacity(), 0);
  room.placeAt({20, 0, 0});
  room.interact();
  room.world.seconds(0.3f);
  EXPECT_EQ(notice->find<dl::UiText>()->text, "IronKey") << "no display name: the ID";
  EXPECT_EQ(opacity(), 1);
  room.placeAt({1.5f, 0, 0});
  room.interact();  // a battery while the key's line still shows: it takes over
  // The battery's line gets time of its own: still at full opacity 2.5 s after its pickup, and
  // gone 1.5 s later.
  room.world.seconds(2.5f);
  EXPECT_EQ(notice->find<dl::UiText>()->text, "Battery");
  EXPECT_EQ(opacity(), 1);
  room.world.seconds(1.5f);
  EXPECT_EQ(opacity(), 0);
}

TEST(Item, AFullInventoryRefusesThePickupUntilASlotIsFree) {
  PickupsRoom room;
  room.inventory->itemIDs = {"A", "B", "C"};
  room.placeAt({20, 0, 0});
  // Gives the prompt time to appear before the refusal.
  room.world.seconds(1);
  room.interact();
  EXPECT_EQ(count(room.logged(), "No space available in inventory"), 1);
  EXPECT_FALSE(room.key->isDissolving());
  // A prompt that had begun to fade at the refused press would be well down after this second.
  room.world.seconds(1);
  EXPECT_GT(room.obj("Key/Prompt")->find<dl::UiGroup>()->opacity, 0.9f) << "the prompt stays";

  // Freeing the middle slot shows that the retry fills the gap: IronKey lands at index 1 between A
  // and C.
  room.inventory->RemoveItem("B");
  room.interact();
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"A", "IronKey", "C"}));
  EXPECT_TRUE(room.key->isDissolving());
}

TEST(Item, ASlotShowsTheItemsOwnSpriteAndTintAtItsSize) {
  PickupsRoom room;
  room.placeAt({20, 0, 0});
  room.interact();
  room.world.seconds(1);
  const dl::SceneObject* slot0 = room.obj("HUD/Row/Slot0");
  EXPECT_EQ(slot0->find<dl::UiImage>()->sprite.path, "sprites/items/key_iron.json");
  // The tint is the item's own, not the black of an empty slot or plain white.
  EXPECT_EQ(slot0->find<dl::UiImage>()->color, (dl::Color{0.5f, 0.6f, 0.7f, 1}));
  EXPECT_EQ(slot0->find<dl::UiRect>()->size, (dl::Vec2{80, 40}));
  EXPECT_FLOAT_EQ(slot0->find<dl::UiGroup>()->opacity, 1);
  EXPECT_EQ(room.played("sounds/items/item_pickup.wav"), 1);

  room.interact();  // where the key was: it still exists for a while, and does nothing
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"IronKey", "", ""}));
}

TEST(AddItemToPlayer, TheItemPassesThroughASlotAndSwitchesOnWhatThePlayerCarries) {
  PickupsRoom room;
  const dl::SceneObject* carried = room.obj("Player/Torch");
  // The carried object has to start inactive, or finding it active after the pickup would prove
  // nothing.
  ASSERT_FALSE(carried->activeSelf());
  room.placeAt({40, 0, 0});
  room.world.ctx.log.clearCaptured();
  room.interact();
  EXPECT_TRUE(carried->activeSelf());
  EXPECT_EQ(room.inventory->itemIDs, (IDs{"", "", ""}));
  // The inventory is empty before and after, so the log's order is what shows that the item went
  // in and came out again.
  EXPECT_EQ(room.logged(), (IDs{"Torch Item Added", "Torch Item Removed"}));
  // Slots begin at 60 by 60 and a removal sets 100 by 100, so this size shows that slot 0 was the
  // one used and then restored.
  EXPECT_EQ(room.obj("HUD/Row/Slot0")->find<dl::UiRect>()->size, (dl::Vec2{100, 100}));
}

}  // namespace
}  // namespace dltest
