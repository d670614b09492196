// Pausing in the level: the Pause action, the pause menu's buttons, and the settings panel
// opened from it.
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;

TEST_F(MenuTest, AtSceneStartTheClosingSlidesRunOnceAndEndWithTheMenuHidden) {
  // Set before the load, so the new scene has to restore the time scale itself.
  ctx.clock.setTimeScale(0);  // as a scene left paused would have it
  load("Level_1");
  frames(1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
  // One frame is about 0.017 s of the 0.25 s fade, so the object must still be active.
  EXPECT_TRUE(scene().find("Canvas/Pause")->activeSelf());  // still fading
  settle();
  EXPECT_FALSE(scene().find("Canvas/Pause")->activeSelf());
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Pause").opacity, 0.0f);
  // The closing slides end at the positions the scene file gives, so running them on a closed menu
  // moves nothing for good.
  EXPECT_EQ(at<dl::UiRect>("Canvas/Pause/Buttons").anchoredPosition, (dl::Vec2{-180, -100}));
  EXPECT_EQ(at<dl::UiRect>("Canvas/Pause/Title").anchoredPosition, (dl::Vec2{0, 75}));
}

TEST_F(MenuTest, PauseTogglesTheMenuAndItsSlidesPlayWhileTimeStandsStill) {
  load("Level_1");
  settle();
  tapEscape();
  EXPECT_TRUE(at<game::PauseGame>("Player").isOpen);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(scene().find("Canvas/Pause")->activeSelf());
  // The time scale is 0 here, so the slides can finish only if they run on real time.
  settle();
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Pause").opacity, 1.0f);
  EXPECT_EQ(at<dl::UiRect>("Canvas/Pause/Buttons").anchoredPosition, (dl::Vec2{180, -100}));
  EXPECT_EQ(at<dl::UiRect>("Canvas/Pause/Title").anchoredPosition, (dl::Vec2{0, -75}));

  devices->press("<Gamepad>/start");  // the gamepad's Start does the same
  frames(1);
  // No frame follows the release, so the checks below see the result of the press alone; settle()
  // then processes the release.
  devices->release("<Gamepad>/start");
  EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
  EXPECT_EQ(timeScale(), 1.0f);
  settle();
  EXPECT_FALSE(scene().find("Canvas/Pause")->activeSelf());
}

TEST_F(MenuTest, PausingAgainBeforeTheCloseHasFadedKeepsTheMenuShown) {
  load("Level_1");
  settle();
  tapEscape();
  settle();
  tapEscape();  // closing: the fade-out has 0.25 s to go
  // The first tap took two frames, about 0.03 s, so the fade-out is still running. If its end step
  // were not cancelled, it would hide the reopened menu during settle().
  tapEscape();  // and open again at once
  settle();
  EXPECT_TRUE(at<game::PauseGame>("Player").isOpen);
  EXPECT_TRUE(scene().find("Canvas/Pause")->activeSelf());
  EXPECT_EQ(at<dl::UiGroup>("Canvas/Pause").opacity, 1.0f);
}

TEST_F(MenuTest, ResumeButtonClosesThroughTheMenusEvent) {
  load("Level_1");
  settle();
  tapEscape();
  // The button calls PauseMenu on the canvas, while isOpen belongs to PauseGame on the player. No
  // frame runs in between, so the close has to pass from one to the other at once.
  click("Canvas/Pause/Buttons/Resume");
  EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(MenuTest, SettingsBackButtonReturnsToThePauseMenu) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Options");
  frames(1);
  // ASSERT, because pressing Back proves nothing unless the panel was really open.
  ASSERT_TRUE(scene().find("Canvas/Settings")->activeSelf());
  ASSERT_FALSE(scene().find("Canvas/Pause")->activeSelf());
  click("Canvas/Settings/Back");
  frames(1);
  EXPECT_TRUE(scene().find("Canvas/Pause")->activeSelf());
  EXPECT_TRUE(at<game::PauseGame>("Player").isOpen);
}

TEST_F(MenuTest, RestartReloadsTheLevelUnpaused) {
  load("Level_1");
  settle();
  tapEscape();
  // Both scenes are named "Level_1", so the name cannot show a reload; the duration returning to
  // 0.25 from the scene file does.
  at<game::PauseGame>("Player").duration = 9;  // marks the scene that ends
  click("Canvas/Pause/Buttons/Restart");
  EXPECT_EQ(timeScale(), 0.0f);  // left to the new scene
  // The first frame swaps the scenes, and the second runs the new scene's start step, which sets
  // time going again.
  frames(1);
  EXPECT_EQ(at<game::PauseGame>("Player").duration, 0.25f);
  EXPECT_EQ(scenes->activeSceneName(), "Level_1");
  frames(1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
}

TEST_F(MenuTest, MainMenuButtonFadesOutOnGameTimeThenLoadsTheMainMenu) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Leave");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(at<dl::UiGroup>("Canvas/Pause").blocksPointer);
  // The fade lasts about a second: 59 frames (0.98 s) fall short of it, and 61 (1.02 s) are past
  // it.
  frames(59);
  EXPECT_EQ(scenes->activeSceneName(), "Level_1");
  EXPECT_FALSE(ctx.log.contains("Trans"));
  frames(2);
  EXPECT_TRUE(ctx.log.contains("Trans"));
  EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
}

TEST_F(MenuTest, PauseOnTheWayToTheMainMenuDoesNotStopTheWayOut) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Leave");
  frames(10);
  // Were this press to pause, time would stop and the fade with it. The 10 + 2 + 60 frames are
  // otherwise more than the 61 needed.
  tapEscape();
  frames(60);
  EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
}

}  // namespace
