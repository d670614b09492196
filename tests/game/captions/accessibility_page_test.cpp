// The Accessibility page of both settings panels: opened by its button and back again,
// each choice written under its key as the value its reader understands, the choices
// offered matching what the readers know, and the caption size reaching the level's
// captions at once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "game/Scripts/UI/AccessibilityMenu.h"
#include "game/Scripts/UI/SettingsMenu.h"
#include "support/game_world.h"

namespace dltest {
namespace {

namespace s = game::settings;

struct Panel {
  const char* scene;
  std::string canvas;
};
const Panel kPanels[] = {{"MainMenu", "Canvas"}, {"Level_1", "Pause Canvas"}};

dl::SceneObject& at(GameWorld& world, const std::string& path) {
  dl::SceneObject* o = world.scene().find(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

TEST(AccessibilityPage, ItsButtonOpensItOverTheSettingsPanelAndBackReturns) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.scene);
    GameWorld world;
    world.load(p.scene);
    world.frame();
    dl::SceneObject& settings = at(world, p.canvas + "/Settings");
    dl::SceneObject& page = at(world, p.canvas + "/Accessibility");
    EXPECT_FALSE(page.activeSelf()) << "closed until asked for";
    // Opened as its menus open it.
    settings.find<game::SettingsMenu>()->isOpen = true;
    settings.setActive(true);
    world.frame();
    at(world, p.canvas + "/Settings/Accessibility").find<dl::UiButton>()->click();
    world.frame();
    EXPECT_TRUE(page.activeSelf());
    EXPECT_FALSE(settings.activeSelf());
    at(world, p.canvas + "/Accessibility/Back").find<dl::UiButton>()->click();
    world.frame();
    EXPECT_FALSE(page.activeSelf());
    EXPECT_TRUE(settings.activeSelf());
  }
}

TEST(AccessibilityPage, EachChoiceIsStoredAsItsReaderUnderstandsIt) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.scene);
    GameWorld world;
    world.load(p.scene);
    world.frame();
    auto& menu = *at(world, p.canvas + "/Accessibility").find<game::AccessibilityMenu>();
    menu.OpenPage();
    world.frame();
    auto choice = [&](const char* name) -> dl::UiDropdown& {
      return *at(world, p.canvas + "/Accessibility/" + name).find<dl::UiDropdown>();
    };
    // The choices offered are the ones the readers know, in their order.
    EXPECT_EQ(choice("Caption Size").options.size(), std::size(s::kCaptionFontSizes));
    EXPECT_EQ(choice("Text Size").options.size(), std::size(s::kTextScales));
    ASSERT_EQ(choice("Frame Cap").options.size(), std::size(s::kFrameCaps) + 1);
    for (std::size_t i = 0; i < std::size(s::kFrameCaps); ++i)
      EXPECT_EQ(choice("Frame Cap").options[i].rfind(std::to_string(s::kFrameCaps[i]) + " ", 0), 0u);
    EXPECT_EQ(choice("Background Sound").options, (std::vector<std::string>{"Muted", "Lowered", "Unchanged"}));
    EXPECT_EQ(choice("Output Device").options.front(), game::AccessibilityMenu::kDefaultDevice);
    // What the page shows with nothing stored is what the readers take as the default.
    EXPECT_EQ(choice("Caption Size").value, 1);
    EXPECT_EQ(choice("Frame Cap").value, 3);
    EXPECT_EQ(s::frameCap(world.ctx), 240);

    choice("Caption Size").setValue(2);
    EXPECT_EQ(s::captionFontSize(world.ctx), s::kCaptionFontSizes[2]);
    choice("Text Size").setValue(1);
    EXPECT_EQ(s::textScale(world.ctx), s::kTextScales[1]);
    choice("Frame Cap").setValue(4);
    EXPECT_EQ(s::frameCap(world.ctx), std::nullopt);
    choice("Frame Cap").setValue(0);
    EXPECT_EQ(s::frameCap(world.ctx), 30);
    choice("Background Sound").setValue(1);
    EXPECT_EQ(s::backgroundGain(world.ctx), s::kLoweredBackgroundGain);
    choice("Background Sound").setValue(2);
    EXPECT_EQ(s::backgroundGain(world.ctx), 1.0f);
    // A chosen device that is not connected shows as such, and the default can be chosen again.
    world.settingsStore->setInt(s::kOutputDevice, 12345);
    menu.ClosePage();
    menu.OpenPage();
    EXPECT_EQ(choice("Output Device").options.back(), game::AccessibilityMenu::kMissingDevice);
    EXPECT_EQ(choice("Output Device").value, static_cast<int>(choice("Output Device").options.size()) - 1);
    choice("Output Device").setValue(0);
    EXPECT_EQ(s::outputDeviceKey(world.ctx), 0) << "the first choice is the system's default";
    menu.ClosePage();
    menu.OpenPage();
    EXPECT_EQ(choice("Output Device").options.back() == game::AccessibilityMenu::kMissingDevice, false);

    // Opened again, the page shows what is stored.
    menu.ClosePage();
    menu.OpenPage();
    EXPECT_EQ(choice("Caption Size").value, 2);
    EXPECT_EQ(choice("Frame Cap").value, 0);
  }
}

TEST(AccessibilityPage, TheCaptionSizeReachesTheLevelsCaptionsAtOnce) {
  GameWorld world;
  world.load("Level_1");
  world.frame();
  const auto& line = *world.scene().find("Captions/Line")->find<dl::UiText>();
  at(world, "Pause Canvas/Accessibility").find<game::AccessibilityMenu>()->OpenPage();
  world.frame();
  for (int option : {0, 2, 1}) {
    at(world, "Pause Canvas/Accessibility/Caption Size").find<dl::UiDropdown>()->setValue(option);
    world.frame();
    EXPECT_EQ(line.fontSize, s::kCaptionFontSizes[option]) << "option " << option;
  }
}

TEST(OutputDeviceKey, NamesGetDistinctKeysAndNoneIsTheDefaultsZero) {
  EXPECT_NE(s::deviceKey("Built-in Audio Analog Stereo"), s::deviceKey("USB Headset"));
  EXPECT_EQ(s::deviceKey("USB Headset"), s::deviceKey("USB Headset"));
  for (const char* name : {"", "a", "USB Headset"}) EXPECT_NE(s::deviceKey(name), 0) << name;
}

}  // namespace
}  // namespace dltest
