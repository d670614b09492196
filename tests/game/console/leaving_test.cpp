// Leaving the security station as a player expects: the back press (Escape, the pad's east
// button) steps back one level, from an entry being typed to the station to the game, and
// E into an empty field leaves instead of typing, without opening the station again.
#include "console_fixture.h"
#include "game/Scripts/Player/PauseGame.h"

namespace {

class Leaving : public dltest::SecurityStation {
 protected:
  // Opens the station and waits until its field takes entries.
  void openReady() {
    pressInteract();
    world.seconds(9.5f);
    ASSERT_TRUE(field->interactable);
  }
  void typeWithTheKeyboard(const std::string& entry) {
    field->focus();
    world.frame();
    world.devices->typeText(entry);
    world.frame();
  }
  void hold(const char* path, int frames) {
    world.devices->press(path);
    world.frames(frames);
    world.devices->release(path);
    world.frames(3);
  }
  bool paused() { return world.scene().find("Player")->find<game::PauseGame>()->isOpen; }
};

TEST_F(Leaving, EscapeDropsTheEntryThenLeavesThenPauses) {
  openReady();
  typeWithTheKeyboard("%adm");
  hold("<Keyboard>/escape", 4);  // held over the frame the keyboard is the player's again
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(field->focused());
  EXPECT_TRUE(station->isOpen);
  EXPECT_FALSE(paused());
  EXPECT_EQ(currentPage(), -1) << "the dropped entry never reached the console";

  tap("<Keyboard>/escape");
  EXPECT_FALSE(station->isOpen);
  EXPECT_FALSE(paused());

  tap("<Keyboard>/escape");
  EXPECT_TRUE(paused());
}

TEST_F(Leaving, EIntoAnEmptyFieldLeavesAndTheSamePressDoesNotOpenItAgain) {
  openReady();
  typeWithTheKeyboard("");
  ASSERT_TRUE(field->focused());
  world.devices->typeText("e");  // a real keyboard sends the letter with the key
  hold("<Keyboard>/e", 6);
  EXPECT_FALSE(station->isOpen);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(field->text, "");
  world.seconds(1);
  EXPECT_FALSE(station->isOpen);

  pressInteract();  // a new press opens it as before
  EXPECT_TRUE(station->isOpen);
}

TEST_F(Leaving, TypedCommandsStillWorkAndEWithTextTypes) {
  openReady();
  world.seconds(7);
  typeWithTheKeyboard("%h");
  hold("<Keyboard>/e", 1);
  EXPECT_TRUE(station->isOpen);
  EXPECT_TRUE(field->focused());
  tap("<Keyboard>/enter");
  EXPECT_EQ(screen(), dltest::Msg::kUnknown);
  EXPECT_TRUE(field->focused()) << "the field keeps the keyboard after an entry";
  EXPECT_TRUE(station->isOpen);
}

TEST_F(Leaving, ThePadsEastButtonClearsWhatTheOnScreenKeysTypedThenLeaves) {
  openReady();
  field->type("%ad");  // as the on-screen keys do: the field is not focused
  tap("<Gamepad>/buttonEast");
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(station->isOpen);
  tap("<Gamepad>/buttonEast");
  EXPECT_FALSE(station->isOpen);
  tap("<Gamepad>/buttonEast");  // in play it opens nothing
  EXPECT_FALSE(paused());
  EXPECT_FALSE(station->isOpen);
}

}  // namespace
