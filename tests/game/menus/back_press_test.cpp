// Escape and the pad's east button close one panel at a time in every menu: the settings
// return to the menu that opened them, the pause menu resumes, and a press never reaches
// the panel that its own close has just brought back.
#include "engine/ui/ui_system.h"
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;

class BackPress : public MenuTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void back() { tap(GetParam()); }
  bool shown(const char* path) const { return scene().find(path)->activeSelf(); }
};

TEST_P(BackPress, LeavesTheMainMenusSettingsForTheMenuAndGoesNoFurther) {
  load("MainMenu");
  frames(1);
  click("Canvas/Menu/Options");
  frames(1);
  ASSERT_TRUE(shown("Canvas/Settings"));

  back();
  EXPECT_FALSE(shown("Canvas/Settings"));
  EXPECT_FALSE(at<game::SettingsMenu>("Canvas/Settings").isOpen);
  EXPECT_TRUE(shown("Canvas/Menu"));

  back();  // the main menu is the last level: it stays
  EXPECT_TRUE(shown("Canvas/Menu"));
  EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
  EXPECT_FALSE(shown("Canvas/Settings"));
}

TEST_P(BackPress, StepsFromTheLevelsSettingsToThePauseMenuThenIntoTheGame) {
  load("Level_1");
  settle();
  tapEscape();
  click("Canvas/Pause/Buttons/Options");
  frames(1);

  back();
  EXPECT_FALSE(shown("Canvas/Settings"));
  EXPECT_TRUE(shown("Canvas/Pause"));
  EXPECT_TRUE(at<game::PauseGame>("Player").isOpen);
  EXPECT_EQ(timeScale(), 0.0f);

  back();
  EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
  EXPECT_EQ(timeScale(), 1.0f);

  if (std::string(GetParam()) == "<Gamepad>/buttonEast") {
    back();  // in play the east button opens nothing
    EXPECT_FALSE(at<game::PauseGame>("Player").isOpen);
  }
}

TEST_P(BackPress, AnOpenDropDownTakesThePressBeforeItsPanel) {
  load("MainMenu");
  frames(1);
  click("Canvas/Menu/Options");
  frames(1);
  auto& bloom = at<dl::UiDropdown>("Canvas/Settings/Bloom");
  dl::UiSystem::of(scene()).select(&bloom);
  bloom.submit();  // opens its list, as a press or the pad's south button does
  ASSERT_TRUE(bloom.open());

  back();
  EXPECT_FALSE(bloom.open());
  EXPECT_TRUE(shown("Canvas/Settings"));
  back();
  EXPECT_FALSE(shown("Canvas/Settings"));
}

INSTANTIATE_TEST_SUITE_P(EscapeAndEast, BackPress, ::testing::Values("<Keyboard>/escape", "<Gamepad>/buttonEast"));

TEST_F(MenuTest, EscapeWhileTypingInAFieldStaysWithTheField) {
  load("MainMenu");
  frames(1);
  click("Canvas/Menu/Options");
  frames(1);
  devices->setTextFocus(true);  // as a focused text field on the panel does
  frames(1);
  tapEscape();
  EXPECT_TRUE(scene().find("Canvas/Settings")->activeSelf());
}

}  // namespace
