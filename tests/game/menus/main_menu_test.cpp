// The main menu: the fade-in on real time, the play sequence into "Level_1", settings and back.
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;

TEST_F(MenuTest, TheFadeInRunsWhileTimeStandsStillAndTheSpinnerDoesNot) {
  ctx.clock.setTimeScale(0);
  load("MainMenu");
  frames(121);  // a little over 2 s of real time
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Transition").opacity, 0.0f);
  EXPECT_EQ(at<dl::UiRect>("Canvas/Loading").rotation, 0.0f);

  ctx.clock.setTimeScale(1);
  frames(30);  // half a turn of one every 2 s, clockwise
  EXPECT_NEAR(at<dl::UiRect>("Canvas/Loading").rotation, -90.0f, 0.5f);
  frames(120);  // the spin repeats from its start rather than stopping at -360
  EXPECT_NEAR(at<dl::UiRect>("Canvas/Loading").rotation, -90.0f, 0.5f);
}

TEST_F(MenuTest, PlayFadesOutShowsTheLoaderAndLoadsTheLevelFiveSecondsLaterOnce) {
  load("MainMenu");
  frames(130);
  click("Canvas/Menu/Play");
  auto& menuGroup = at<dl::UiGroup>("Canvas/Menu");
  EXPECT_FALSE(menuGroup.blocksPointer);
  EXPECT_FALSE(menuGroup.interactable);  // no second press by keyboard or gamepad either
  frames(120);
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Transition").opacity, 1.0f);
  frames(60);
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Loading").opacity, 1.0f);
  frames(110);
  EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
  frames(12);
  EXPECT_EQ(scenes->activeSceneName(), "Level_1");
}

TEST_F(MenuTest, SettingsOpenAndCloseBackToTheSameWorkingMenu) {
  load("MainMenu");
  frames(1);
  EXPECT_FALSE(scene().find("Canvas/Settings")->activeSelf());
  click("Canvas/Menu/Options");
  frames(1);
  EXPECT_FALSE(scene().find("Canvas/Menu")->activeSelf());
  EXPECT_TRUE(scene().find("Canvas/Settings")->activeSelf());
  EXPECT_TRUE(at<game::SettingsMenu>("Canvas/Settings").isOpen);

  click("Canvas/Settings/Back");
  frames(1);
  EXPECT_TRUE(scene().find("Canvas/Menu")->activeSelf());
  EXPECT_FALSE(scene().find("Canvas/Settings")->activeSelf());
  EXPECT_FALSE(at<game::SettingsMenu>("Canvas/Settings").isOpen);
  EXPECT_TRUE(at<dl::UiGroup>("Canvas/Menu").interactable);
  click("Canvas/Menu/Options");  // the buttons still work
  frames(1);
  EXPECT_TRUE(scene().find("Canvas/Settings")->activeSelf());
}

TEST_F(MenuTest, QuitAsksTheProgramToEnd) {
  load("MainMenu");
  frames(1);
  click("Canvas/Menu/Quit");
  EXPECT_TRUE(scenes->quitRequested());
}

}  // namespace
