// Lockers: contents switched with the panel, the close sound's offset, a silent open
// without an open clip, the key, and a locker that cannot be used.
#include "doors_fixture.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Inv_System/Item.h"

namespace dltest {
namespace {

// Each path is the clip name a test counts through room.played, so it has to match the name the
// locker's sound is recorded under; a mismatch would make the expected 0 counts pass for the wrong
// reason.
constexpr const char* kLockerClose = "sounds/doors/locker_close.wav";
constexpr const char* kLockerLocked = "sounds/doors/door_locked.wav";

// The steps after the closing press bracket two moments. The sound must start after 0.25 s and by
// 0.35 s, and the contents must go off after 0.95 s and by 1.05 s. Inserting a wait or frame
// between them shifts every later check.
TEST(Locker, OpensSilentlyAndClosesWithItsSoundAtTheOffsetThenSwitchesTheContentsOff) {
  DoorsRoom room;
  game::Locker* locker = room.get<game::Locker>("Locker");
  dl::SceneObject* inside = room.obj("Locker/Inside");
  dl::SceneObject* panel = room.obj("Locker/Panel");
  EXPECT_FALSE(inside->activeSelf()) << "switched off at creation";

  // Reach is inclusive: a press at exactly this distance has to count.
  room.placeAt({41, 0, 0});  // exactly `range`
  room.interact();
  EXPECT_TRUE(locker->isOpen);
  EXPECT_TRUE(inside->activeSelf());
  EXPECT_TRUE(room.world.audio->played().empty()) << "no open clip: it opens silently";
  // The panel ends at -0.01, slightly mirrored, not at 0. The extra 0.05 s keeps the check clear
  // of the last frame of the movement.
  room.world.seconds(1.05f);
  EXPECT_FLOAT_EQ(panel->localScale().x, -0.01f);

  room.interact();  // the close starts in this frame
  EXPECT_FALSE(locker->isOpen);
  room.world.seconds(0.25f);
  EXPECT_EQ(room.played(kLockerClose), 0);
  room.world.seconds(0.1f);  // 0.35 s after the press
  ASSERT_EQ(room.played(kLockerClose), 1);
  EXPECT_EQ(room.world.audio->played().back().source, "Locker/Speaker") << "the first source in its children";
  room.world.seconds(0.6f);  // 0.95 s: 0.6 s after the sound
  EXPECT_TRUE(inside->activeSelf());
  room.world.seconds(0.1f);  // 1.05 s: 0.7 s after the sound
  EXPECT_FALSE(inside->activeSelf());
  EXPECT_FLOAT_EQ(panel->localScale().x, 1);
}

// Every row gets its own room, so the inventory, the log and the sound counts start afresh and the
// exact counts of 0 and 1 hold per row.
TEST(Locker, ALockedLockerAnswersThePressWithASoundAndAWordUntilTheKeyOrAnUnlockFromOutside) {
  struct Case {
    const char* what;
    // Null means the player carries nothing, so both the giving and the later lookup are skipped.
    const char* carried;
    bool unlockFromOutside;
    bool opens;
  };
  const Case cases[] = {
      {"no key", nullptr, false, false},
      {"another key", "BrassKey", false, false},
      {"its key", "NO_KEY_ID", false, true},
      {"unlocked by the fuse switches", nullptr, true, true},
  };
  for (const Case& c : cases) {
    DoorsRoom room;
    game::Locker* locker = room.get<game::Locker>("Locker");
    locker->isLocked = true;
    if (c.carried) room.giveKey(c.carried);
    // Cleared after being set above, so this row shows that isLocked alone decides: the press
    // opens the locker with no item held.
    if (c.unlockFromOutside) locker->isLocked = false;
    room.placeAt({40.5f, 0, 0});
    room.interact();
    EXPECT_EQ(locker->isOpen, c.opens) << c.what;
    EXPECT_EQ(room.obj("Locker/Inside")->activeSelf(), c.opens) << c.what;
    EXPECT_EQ(room.played(kLockerLocked), c.opens ? 0 : 1) << c.what;
    room.world.seconds(0.3f);
    const float noteOpacity = room.obj("Locker/Note/Text")->find<dl::UiGroup>()->opacity;
    if (c.opens) {
      EXPECT_EQ(noteOpacity, 0) << c.what;
    } else {
      EXPECT_EQ(noteOpacity, 1) << c.what;
      EXPECT_EQ(room.obj("Locker/Note/Text")->find<dl::UiText>()->text, "Shut") << c.what;
      room.world.seconds(2.5f);
      EXPECT_EQ(room.obj("Locker/Note/Text")->find<dl::UiGroup>()->opacity, 0) << c.what << ": the word goes again";
    }
    // Opening is not enough: the fourth row opens without an item and so expects 0, while only the
    // third expects 1.
    EXPECT_EQ(room.logged("Item Used"), c.carried && c.opens ? 1 : 0) << c.what;
    if (c.carried) {
      // The wrong key must stay in the inventory after the refused press; the matching one must be
      // gone.
      EXPECT_EQ(room.inventory->CheckForItem(c.carried), !c.opens) << c.what << ": the key is used up";
    }
  }
}

// Three presses with different outcomes: the first opens the locker, the second takes the hand,
// the third closes the locker.
TEST(Locker, WhileOpenThePressGoesToWhatLiesInsideBeforeTheLockerCloses) {
  DoorsRoom room;
  game::Locker* locker = room.get<game::Locker>("Locker");
  game::Item* hand = room.get<game::Item>("Locker/Inside/Hand");
  room.placeAt({40.5f, 0, 0});
  room.interact();
  ASSERT_TRUE(locker->isOpen);
  room.world.frame();  // the hand, switched on, measures its distance
  room.interact();
  EXPECT_TRUE(hand->isDissolving()) << "the hand is taken";
  EXPECT_TRUE(locker->isOpen) << "and the locker stays open";
  EXPECT_TRUE(room.inventory->CheckForItem("Hand"));
  room.interact();
  EXPECT_FALSE(locker->isOpen) << "with nothing left to take, the press closes it";
}

TEST(Locker, OneThatCannotBeUsedHidesItsPromptAndNeverReacts) {
  DoorsRoom room;
  game::Locker* stuck = room.get<game::Locker>("StuckLocker");
  const dl::UiGroup* prompt = room.get<dl::UiGroup>("StuckLocker/Prompt");
  EXPECT_FALSE(stuck->isEnteractable);
  room.placeAt({60, 0, 0});
  room.world.seconds(1);
  EXPECT_FLOAT_EQ(prompt->opacity, 0) << "hidden at creation, never faded in";
  room.interact();
  EXPECT_FALSE(stuck->isOpen);
  // Unlike the usable locker, whose contents are switched off at creation, this one leaves its own
  // alone.
  EXPECT_TRUE(room.obj("StuckLocker/Inside")->activeSelf()) << "its contents stay as the level left them";

  stuck->isEnteractable = true;  // it never subscribed, so even now a press does nothing
  room.interact();
  EXPECT_FALSE(stuck->isOpen);
}

}  // namespace
}  // namespace dltest
