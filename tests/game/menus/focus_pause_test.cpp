// The window losing focus in the level: the pause menu opens as if Pause were pressed,
// unless the player switched that off, the menu is open already, or the game is on its
// way to the main menu.
#include "game/Scripts/GameController/GameSettings.h"
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;

class FocusPause : public MenuTest {
 protected:
  void loseFocus() {
    devices->loseWindowFocus();
    frames(1);
  }
  bool paused() const { return at<game::PauseGame>("Player").isOpen; }
};

TEST_F(FocusPause, LosingFocusInPlayOpensThePauseMenuAndStopsTime) {
  load("Level_1");
  settle();
  loseFocus();
  EXPECT_TRUE(paused());
  EXPECT_EQ(timeScale(), 0.0f);
  settle();
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Pause").opacity, 1.0f);

  loseFocus();  // coming back and leaving again does not close it
  EXPECT_TRUE(paused());
  tapEscape();  // and Pause still closes it
  EXPECT_FALSE(paused());
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(FocusPause, SwitchedOffInThePanelItPausesNothingFromThatMomentOn) {
  load("Level_1");
  settle();
  store->setInt(game::settings::kPauseOnFocusLoss, 1);  // what the panel stores for "Off"
  loseFocus();
  EXPECT_FALSE(paused());
  EXPECT_EQ(timeScale(), 1.0f);
  store->setInt(game::settings::kPauseOnFocusLoss, 0);
  loseFocus();
  EXPECT_TRUE(paused());
}

TEST_F(FocusPause, WithTheSettingsPanelOpenFromPauseNothingChanges) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Options");
  frames(1);
  loseFocus();
  settle();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(scene().find("Canvas/Settings")->activeSelf());
  EXPECT_FALSE(scene().find("Canvas/Pause")->activeSelf());
}

TEST_F(FocusPause, OnTheWayToTheMainMenuLosingFocusDoesNotStopTheWayOut) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Leave");
  frames(10);
  loseFocus();
  EXPECT_EQ(timeScale(), 1.0f);  // the fade out runs on game time
  frames(60);
  EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
}

}  // namespace
