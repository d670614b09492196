// The controls page and the prompts in a running scene: prompts follow the device, the
// pad's family and the remapping; the page asks for a key, swaps conflicts, cancels,
// resets, and its changes reach the player's actions at once.
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/InputSystem/ControlBindings.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/UI/ControlsMenu.h"
#include "support/game_world.h"

namespace {

using game::ControlBindings;

constexpr auto kKeys = dl::DeviceKind::Keyboard;
constexpr auto kPad = dl::DeviceKind::Gamepad;

int slotOf(dl::DeviceKind d, const char* action) { return static_cast<int>(*ControlBindings::find(d, action)); }

// Runs the page, its prompts and a player together. The count hangs on the player's own Interact
// action, so it shows what play receives after the page has held back or remapped a key.
struct ControlsScene : ::testing::Test {
  dltest::GameWorld world;
  int interacts = 0;

  ControlsScene() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/input/controls.scene.json");
    world.frame();
    manager().playerInput->Player().Interact().performed.subscribe([this](const dl::ActionContext&) { ++interacts; });
  }
  game::PlayerInputManager& manager() { return *world.scene().find("Player")->find<game::PlayerInputManager>(); }
  game::ControlsMenu& page() { return *world.scene().find("Canvas/Controls")->find<game::ControlsMenu>(); }
  std::string sprite(const char* object) { return world.scene().find(object)->find<dl::UiImage>()->sprite.path; }
  std::string hint() { return world.scene().find("Canvas/Hint")->find<dl::UiText>()->text; }
  void tap(const std::string& path, int gamepad = dl::InputDevices::kFirstGamepad) {
    world.devices->press(path, gamepad);
    world.frame();
    world.devices->release(path, gamepad);
    world.frame();
  }
  // The page's controls in the order it builds them: each row's keyboard and gamepad
  // cells, then reset and back.
  std::vector<dl::UiButton*> buttons() {
    // The tests index this list: with rows counted from 0, cell 2 * row is the keyboard's and 2 *
    // row + 1 the gamepad's, so Interact in row 4 has cells 8 and 9. Reset sits at
    // kBindingSlotCount and back right after it.
    return world.scene().find("Canvas/Controls")->findAllInChildren<dl::UiButton>();
  }
};

TEST_F(ControlsScene, PromptsFollowTheDeviceThePadsFamilyAndTheRemap) {
  EXPECT_EQ(sprite("Canvas/Prompt"), "sprites/ui/glyphs/key_e.json");
  EXPECT_EQ(sprite("Canvas/Climb"), "sprites/ui/glyphs/key_space.json");
  // A placeholder that names no action stays in the text, braces and all.
  EXPECT_EQ(hint(), "[E] use, A walks, {Nothing} stays");

  const int ps = world.devices->attachInjectedGamepad(dl::GamepadFamily::PlayStation);
  // The press itself moves the prompts to this pad; the button pressed need not be one that a
  // prompt shows.
  tap("<Gamepad>/buttonNorth", ps);
  EXPECT_EQ(sprite("Canvas/Prompt"), "sprites/ui/glyphs/playstation_buttonWest.json");
  EXPECT_EQ(sprite("Canvas/Climb"), "sprites/ui/glyphs/playstation_buttonSouth.json");
  EXPECT_EQ(hint(), "[Square] use, D-pad Left walks, {Nothing} stays");

  const int nintendo = world.devices->attachInjectedGamepad(dl::GamepadFamily::Nintendo);
  tap("<Gamepad>/buttonNorth", nintendo);
  EXPECT_EQ(sprite("Canvas/Prompt"), "sprites/ui/glyphs/nintendo_buttonWest.json");
  EXPECT_EQ(hint(), "[Y] use, D-pad Left walks, {Nothing} stays");

  ControlBindings(*world.settingsStore).assign(slotOf(kKeys, "Interact"), *dl::parseControlPath("<Keyboard>/q"));
  ControlBindings(*world.settingsStore)
      .assign(slotOf(kPad, "Interact"), *dl::parseControlPath("<Gamepad>/leftTrigger"));
  // The ControlBindings objects above know only the store; the player's running actions take the
  // change when the manager applies the bindings again.
  manager().applyBindings();
  world.frame();
  EXPECT_EQ(sprite("Canvas/Prompt"), "sprites/ui/glyphs/nintendo_leftTrigger.json");
  EXPECT_EQ(hint(), "[ZL] use, D-pad Left walks, {Nothing} stays");
  // A key press turns the prompts back to the keyboard, where the Q assigned while the pad was in
  // use now shows.
  tap("<Keyboard>/k");
  EXPECT_EQ(sprite("Canvas/Prompt"), "sprites/ui/glyphs/key_q.json");
  EXPECT_EQ(hint(), "[Q] use, A walks, {Nothing} stays");
}

TEST_F(ControlsScene, ClickingACellAsksForAKeyAndAHeldKeySwapsOntoItsActionInPlayAtOnce) {
  page().OpenControls();
  world.frame();
  EXPECT_FALSE(world.scene().find("Canvas/Settings")->activeSelf());
  const auto cells = buttons();
  ASSERT_EQ(cells.size(), game::kBindingSlotCount + 2);
  cells[8]->click();  // row five, keyboard: Interact
  EXPECT_EQ(page().capturing, slotOf(kKeys, "Interact"));
  EXPECT_EQ(page().notice, "Press a key for Interact. Escape cancels.");
  // Flashlight holds F, so this answer swaps the two keys. The press is used up by the page and
  // leaves interacts at 0; the next F counts 1, and E adds nothing more.
  tap("<Keyboard>/f");
  EXPECT_EQ(page().capturing, -1);
  EXPECT_EQ(page().notice, "F was on Flashlight, which now takes E.");
  EXPECT_EQ(interacts, 0) << "the answering key reaches no action";
  tap("<Keyboard>/f");
  EXPECT_EQ(interacts, 1);
  tap("<Keyboard>/e");
  EXPECT_EQ(interacts, 1);
}

TEST_F(ControlsScene, EscapeCancelsWithoutChangingAnythingOrPausingAndArrowsAreRefused) {
  page().OpenControls();
  world.frame();
  page().StartCapture(slotOf(kKeys, "Pause"));
  int pauses = 0;
  manager().playerInput->Player().Pause().performed.subscribe([&](const dl::ActionContext&) { ++pauses; });
  // A refused key leaves the question open: the page goes on waiting for another answer.
  tap("<Keyboard>/upArrow");
  EXPECT_EQ(page().capturing, slotOf(kKeys, "Pause"));
  EXPECT_EQ(page().notice, "Up always walks and moves through the menus; choose another.");
  // One Escape does one thing: the first ends the capture and neither pauses nor closes the page,
  // the second closes it and returns to the settings.
  tap("<Keyboard>/escape");
  EXPECT_EQ(page().capturing, -1);
  EXPECT_EQ(page().notice, "Nothing changed.");
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(ControlBindings(*world.settingsStore).isDefault(slotOf(kKeys, "Pause")));
  EXPECT_TRUE(world.scene().find("Canvas/Controls")->activeSelf()) << "the cancelling Escape does not leave the page";
  tap("<Keyboard>/escape");
  EXPECT_FALSE(world.scene().find("Canvas/Controls")->activeSelf());
  EXPECT_TRUE(world.scene().find("Canvas/Settings")->activeSelf());
}

TEST_F(ControlsScene, APadCellTakesAButtonOfThatPadShownInItsFamilyAndResetUndoesEverything) {
  const int xbox = world.devices->attachInjectedGamepad(dl::GamepadFamily::Xbox);
  page().OpenControls();
  world.frame();
  // This press makes the Xbox pad the one in use before the question is asked, which is why the
  // notice calls the cancelling button View.
  tap("<Gamepad>/leftTrigger", xbox);
  page().StartCapture(slotOf(kPad, "Interact"));
  EXPECT_EQ(page().notice, "Press a button for Interact. View cancels.");
  tap("<Keyboard>/r");  // a key does not answer a pad's question
  EXPECT_EQ(page().capturing, slotOf(kPad, "Interact"));
  tap("<Gamepad>/rightShoulder", xbox);
  EXPECT_EQ(page().notice, "Interact: RB.");
  const auto cells = buttons();
  EXPECT_EQ(cells[9]->object().findInChildren<dl::UiText>()->text, "RB");
  EXPECT_EQ(cells[9]->object().findInChildren<dl::UiImage>()->sprite.path, "sprites/ui/glyphs/xbox_rightShoulder.json");
  EXPECT_EQ(world.scene().find("Canvas/Controls/Gamepad Header")->find<dl::UiText>()->text, "Gamepad (Xbox)");
  tap("<Gamepad>/rightShoulder", xbox);
  EXPECT_EQ(interacts, 1);

  // The test does not call applyBindings after this click, yet buttonWest works in play right
  // away, so the page itself has to pass the reset on to the player's actions.
  cells[game::kBindingSlotCount]->click();  // reset
  EXPECT_EQ(page().notice, "Every control is back on its default.");
  for (std::size_t i = 0; i < game::kBindingSlotCount; ++i)
    EXPECT_TRUE(ControlBindings(*world.settingsStore).isDefault(i)) << i;
  tap("<Gamepad>/buttonWest", xbox);
  EXPECT_EQ(interacts, 2);
  cells[game::kBindingSlotCount + 1]->click();  // back
  EXPECT_TRUE(world.scene().find("Canvas/Settings")->activeSelf());
}

TEST_F(ControlsScene, AMenuClosingAroundThePageLeavesNeitherItNorTheSettingsOpenForNextTime) {
  page().OpenControls();
  world.frame();
  page().StartCapture(slotOf(kKeys, "Interact"));
  // The page is switched off from outside in the middle of a question, without Escape or back. It
  // must end the capture and enable the player's actions itself, or they would stay deaf once the
  // game goes on.
  world.scene().find("Canvas")->setActive(false);  // the pause menu resumed the game
  EXPECT_EQ(page().capturing, -1);
  EXPECT_TRUE(manager().playerInput->Player().enabled()) << "the player's actions hear again";
  // A child that kept its own active flag would reappear with the canvas, so both pages must have
  // been switched off by the close.
  world.scene().find("Canvas")->setActive(true);
  EXPECT_FALSE(world.scene().find("Canvas/Controls")->activeSelf());
  EXPECT_FALSE(world.scene().find("Canvas/Settings")->activeSelf());
}

TEST_F(ControlsScene, ATapShorterThanAFrameActsOnceAlsoOnARemappedKey) {
  ControlBindings(*world.settingsStore).assign(slotOf(kKeys, "Interact"), *dl::parseControlPath("<Keyboard>/j"));
  manager().applyBindings();
  const int pad = world.devices->attachInjectedGamepad();
  // Press and release both come before the frame, so by then the control is already up, and
  // looking only at its present state would miss the tap. J tries a remapped key and buttonWest a
  // default; each must count once, which makes 2.
  for (const char* path : {"<Keyboard>/j", "<Gamepad>/buttonWest"}) {
    world.devices->press(path, pad);
    world.devices->release(path, pad);
    world.frame();
  }
  EXPECT_EQ(interacts, 2);
}

}  // namespace
