// The "Assist" page of the real menus: opened from the settings panel and back, each
// drop-down stores its own option and shows the stored one, and in the level the page goes
// with the pause when the game resumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/UI/AssistMenu.h"
#include "game/Scripts/UI/MainMenu.h"
#include "support/game_world.h"

namespace dltest {
namespace {

namespace s = game::settings;

// One drop-down of the page: its object's name under Canvas/Assist, the settings key it stores to,
// and how many options it must offer.
struct Row {
  const char* control;
  const char* key;
  int options;
};
// The order matters: the storing test sets the rows from top to bottom and tells by position which
// ones are already set.
constexpr Row kRows[] = {{"Hold To Toggle", s::kHoldToToggle, 2},
                         {"Sanity Drain", s::kSanityDrain, 3},
                         {"Checkpoints", s::kCheckpoints, 2},
                         {"Skip Death", s::kSkipDeath, 2}};

class AssistPage : public ::testing::Test {
 protected:
  // Throws on a wrong path, so the test fails with that path in the message instead of
  // dereferencing null.
  dl::SceneObject& at(const std::string& path) {
    dl::SceneObject* o = world.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Calls the button directly, without the pointer, so nothing here depends on where the button is
  // drawn.
  void click(const std::string& path) { at(path).find<dl::UiButton>()->click(); }
  dl::UiDropdown& control(const char* name) { return *at(std::string("Canvas/Assist/") + name).find<dl::UiDropdown>(); }

  GameWorld world;
};

TEST_F(AssistPage, OpensFromTheSettingsPanelStoresEachOptionAndGoesBack) {
  world.load("MainMenu");
  world.frame();
  at("Canvas/Menu").find<game::MainMenu>()->OpenSettings();
  world.frame();
  click("Canvas/Settings/Assist");
  world.frame();
  EXPECT_TRUE(at("Canvas/Assist").activeInScene());
  EXPECT_FALSE(at("Canvas/Settings").activeInScene());
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(control(row.control).options.size(), static_cast<std::size_t>(row.options));
    EXPECT_EQ(control(row.control).value, 0) << "off until the player asks";
    control(row.control).setValue(1);
    // The fallback of -1 differs from every option, so a key that was never written fails here.
    EXPECT_EQ(world.settingsStore->getInt(row.key, -1), 1);
    // Catches a drop-down that writes to another's key. On the Checkpoints row, for example, the
    // two rows before it must read 1 and Skip Death, not yet set, must still read 0.
    for (const Row& other : kRows)
      if (&other != &row) EXPECT_EQ(world.settingsStore->getInt(other.key, 0), &other < &row ? 1 : 0) << other.key;
  }
  // Escape goes back one panel, as the Back button does.
  world.devices->press("<Keyboard>/escape");
  world.frame();
  world.devices->release("<Keyboard>/escape");
  world.frames(2);
  EXPECT_FALSE(at("Canvas/Assist").activeInScene());
  EXPECT_TRUE(at("Canvas/Settings").activeInScene());
  EXPECT_FALSE(at("Canvas/Menu").activeInScene()) << "one panel at a time";
  click("Canvas/Settings/Assist");
  world.frame();
  click("Canvas/Assist/Back");
  world.frame();
  EXPECT_FALSE(at("Canvas/Assist").activeInScene());
  EXPECT_TRUE(at("Canvas/Settings").activeInScene());
}

TEST_F(AssistPage, ShowsTheStoredOptionsWhenTheSceneStarts) {
  // Stored before the load, because the page has to pick the values up as the scene starts.
  world.settingsStore->setInt(s::kSanityDrain, 2);
  world.settingsStore->setInt(s::kSkipDeath, 1);
  world.load("MainMenu");
  world.frame();
  EXPECT_EQ(control("Sanity Drain").value, 2);
  EXPECT_EQ(control("Skip Death").value, 1);
  EXPECT_EQ(control("Checkpoints").value, 0);
  EXPECT_EQ(world.settingsStore->getInt(s::kCheckpoints, -1), -1) << "showing writes nothing";
}

TEST_F(AssistPage, InTheLevelThePageClosesWhenTheGameResumes) {
  world.load("Level_1");
  world.frame();
  world.ctx.clock.setTimeScale(0);  // paused
  auto* page = at("Pause Canvas/Assist").find<game::AssistMenu>();
  page->OpenAssist();
  world.frame();
  // An open page still counts as inactive in the scene while the canvas above it is off, so either
  // state passes; isOpen checks the opening itself.
  EXPECT_TRUE(page->object().activeInScene() || !at("Pause Canvas").activeInScene());
  EXPECT_TRUE(page->isOpen);
  world.ctx.clock.setTimeScale(1);
  world.frame();
  EXPECT_FALSE(page->isOpen);
  // Looks at the page's own switch, since activeInScene would also be false just because the
  // canvas above is off.
  EXPECT_FALSE(page->object().activeSelf());
}

}  // namespace
}  // namespace dltest
