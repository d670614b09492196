// Level_1 without a pointer or a keyboard: the painting over the maintenance key moves aside
// on a press (and the key stays out of reach until it has), and the security console takes
// its entries from the on-screen keys while a gamepad is the device in use.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_text_field.h"
#include "game/Scripts/Inv_System/Inventory_System.h"
#include "game/Scripts/Inv_System/Item.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"
#include "game/Scripts/Levels/Level_1/ShowHiddenItem.h"
#include "game/Scripts/UI/OnScreenKeyboard.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class Level1Pad : public ::testing::Test {
 protected:
  Level1Pad() {
    world.load("Level_1");
    world.frame();
  }
  dl::SceneObject& at(const char* path) {
    dl::SceneObject* o = world.scene().find(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    return *o;
  }
  void tap(const char* path) {
    world.devices->press(path);
    world.frame();
    world.devices->release(path);
    world.frame();
  }
  void place(float x) {
    at("Player").setPosition({x, 0, 0});
    world.frame();
  }
  const std::vector<std::string>& items() { return at("Player").find<game::Inventory_System>()->itemIDs; }

  GameWorld world;
};

TEST_F(Level1Pad, ThePaintingMovesAsideOnAPressAndOnlyThenIsTheKeyThere) {
  place(39.5f);
  world.seconds(1.5f);
  auto* key = at("OfficeDetails/MaintenanceKey").find<game::Item>();
  EXPECT_FALSE(key->enabled());
  EXPECT_FLOAT_EQ(at("OfficeDetails/MaintenanceKey/Prompt").find<dl::UiGroup>()->opacity, 0)
      << "no prompt of the key on the painting";
  EXPECT_GT(at("OfficeDetails/Painting/Prompt").find<dl::UiGroup>()->opacity, 0.9f);

  tap("<Gamepad>/buttonWest");
  EXPECT_TRUE(at("OfficeDetails/Painting").find<game::ShowHiddenItem>()->revealed());
  EXPECT_EQ(items()[0], "") << "the press that moved the painting took nothing";
  world.seconds(1.2f);
  EXPECT_FLOAT_EQ(at("OfficeDetails/Painting").localPosition().x, 7.4f);
  EXPECT_LT(at("OfficeDetails/Painting/Prompt").find<dl::UiGroup>()->opacity, 0.1f);

  tap("<Gamepad>/buttonWest");
  EXPECT_EQ(items()[0], "MaintenanceKey");
}

TEST_F(Level1Pad, TheOnScreenKeysShowForThePadTypeAndEnterAndGiveWayToTheKeyboard) {
  place(72);
  at("Player").find<game::Inventory_System>()->itemIDs[0] = "Marlows_Hand";
  tap("<Gamepad>/buttonWest");
  world.seconds(10);
  auto& keyboard = *at("SecurityStation/InspectCamera/Keyboard").find<game::OnScreenKeyboard>();
  auto& field = *at("SecurityStation/ConsolePuzzle/Screen/InputField").find<dl::UiTextField>();
  auto& console = *at("SecurityStation/ConsolePuzzle").find<game::SecurityCheck>();
  ASSERT_TRUE(keyboard.showing());
  dl::UiSystem& ui = dl::UiSystem::of(world.scene());
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->object().name(), "Key 1") << "the first key is ready for the pad";

  // The scanner's button, past the end of the top row.
  for (int i = 0; i < 10; ++i) tap("<Gamepad>/dpad/right");
  EXPECT_EQ(ui.selected()->object().name(), "Scanner");
  world.seconds(6.5f);  // the console asks for the hand
  tap("<Gamepad>/buttonSouth");
  EXPECT_TRUE(console.isHandOn);
  world.seconds(8);

  for (const char* key : {"%", "a", "d", "x", "Del", "m", "i", "n"}) keyboard.press(key);
  EXPECT_EQ(field.text, "%admin");
  keyboard.press("Enter");
  EXPECT_EQ(at("SecurityStation/ConsolePuzzle/Screen/ConsoleText").find<dl::UiText>()->text,
            game::SecurityCheck::Messages::kNoAdminRequest);
  EXPECT_EQ(field.text, "");
  EXPECT_FALSE(field.focused()) << "the pad's navigation must not stop at a field holding the keyboard";
  EXPECT_FALSE(world.devices->textFocus());

  tap("<Keyboard>/a");  // the keyboard is back in use
  EXPECT_FALSE(keyboard.showing());
}

}  // namespace
}  // namespace dltest
