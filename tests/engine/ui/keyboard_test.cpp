// The keyboard and gamepad on the UI: the text field's editing and end of edit, its hold
// on the keyboard against gameplay actions, and navigation through a menu.
#include <gtest/gtest.h>

#include "engine/input/action_set.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text_field.h"
#include "ui_fixture.h"

namespace {

using dl::Vec2;

// The log of ended edits outlives the scene: a field still focused when the scene
// ends reports its edit then.
struct EndLog {
  std::vector<std::string> ended;
};

// Bases are built left to right and destroyed in reverse, so listing EndLog first keeps `ended`
// alive while UiRig tears the scene down. Swapping the two would let a late report write to a
// destroyed vector.
struct Console : EndLog, dltest::UiRig {
  // Initialised after both bases, so the rig is ready for place(). Centre and size put the field
  // at x 360..1560, y 70..130: a click at (960, 100) lands on it and one at (100, 900) misses.
  dl::UiTextField& field = place("Input", {960, 100}, {1200, 60}).add<dl::UiTextField>();
  Console() {
    field.OnEndEdit.subscribe([this](dl::Component*, const std::string& t) { ended.push_back(t); });
  }
};

TEST(UiTextField, TypedTextIsKeptAsWrittenAndEnterEndsTheEditOnce) {
  Console c;
  c.click({960, 100});
  ASSERT_TRUE(c.field.focused());
  c.devices.typeText("%cL ");
  c.frame();
  c.devices.typeText("$bypass\x01");  // a control character is dropped
  c.frame();
  EXPECT_EQ(c.field.text, "%cL $bypass");
  // Backspace drops the "s", then the left arrow puts the caret before the remaining "s", so "é"
  // goes in the middle: "bypa" + "é" + "s".
  c.tap("<Keyboard>/backspace");
  c.tap("<Keyboard>/leftArrow");
  c.devices.typeText("é");
  c.frame();
  EXPECT_EQ(c.field.text, "%cL $bypaés");
  // The caret must return to the end first, as backspace deletes what lies before it. The two
  // presses remove "s" and then "é", which is two bytes in UTF-8 but has to go as one character.
  c.tap("<Keyboard>/end");
  c.tap("<Keyboard>/backspace");
  c.tap("<Keyboard>/backspace");
  EXPECT_EQ(c.field.text, "%cL $bypa");
  EXPECT_TRUE(c.ended.empty());

  c.tap("<Keyboard>/enter");
  EXPECT_FALSE(c.field.focused());
  EXPECT_EQ(c.ended, (std::vector<std::string>{"%cL $bypa"}));
  c.tap("<Keyboard>/enter");  // not focused: no second report
  EXPECT_EQ(c.ended.size(), 1u);
}

TEST(UiTextField, LosingFocusEndsTheEditToo) {
  Console c;
  c.click({960, 100});
  c.devices.typeText("help");
  c.frame();
  c.click({100, 900});  // a press anywhere else
  EXPECT_EQ(c.ended, (std::vector<std::string>{"help"}));

  c.field.focus();
  c.frame();
  // No frame runs between this and the checks, so deactivating has to report the edit and clear
  // the focused field at once. The text is still "help", hence the same entry twice.
  c.field.object().setActive(false);  // the console closes
  EXPECT_EQ(c.ended, (std::vector<std::string>{"help", "help"}));
  EXPECT_EQ(c.ui().focusedField(), nullptr);

  c.field.object().setActive(true);
  // The limit counts the text already there: "help" takes four of the six places, so only "12"
  // gets in.
  c.field.characterLimit = 6;
  c.field.focus();
  c.frame();
  c.devices.typeText("1234567");
  c.frame();
  EXPECT_EQ(c.field.text, "help12");
}

TEST(UiTextField, AFocusedFieldKeepsTheKeyboardFromGameplayActions) {
  Console c;
  // One action is bound to both a key and a pad button, so the same counter shows which device the
  // focused field holds back.
  auto set = dl::ActionSet::fromJson(R"({ "name": "T", "maps": [ { "name": "Player", "actions": [
        { "name": "Interact", "type": "Button" } ],
      "bindings": [ { "path": "<Keyboard>/e", "action": "Interact" },
                    { "path": "<Gamepad>/buttonWest", "action": "Interact" } ] } ] })",
                                     "test.json");
  set->attach(c.devices);
  set->enable();
  int performed = 0;
  set->findAction("Interact")->performed.subscribe([&](const dl::ActionContext&) { ++performed; });

  c.tap("<Keyboard>/e");
  EXPECT_EQ(performed, 1);
  c.click({960, 100});
  c.frame();
  // The key press and the character it types are separate inputs, so both are sent in one frame:
  // the action must miss the first while the field receives the second.
  c.devices.press("<Keyboard>/e");
  c.devices.typeText("e");
  c.frame();
  c.devices.release("<Keyboard>/e");
  c.frame();
  EXPECT_EQ(performed, 1);
  EXPECT_EQ(c.field.text, "e");
  c.tap("<Gamepad>/buttonWest");  // pads are not held back
  EXPECT_EQ(performed, 2);

  // Enter ends the edit, which gives the keyboard back, so the next "e" counts again.
  c.tap("<Keyboard>/enter");
  c.frame();
  c.tap("<Keyboard>/e");
  EXPECT_EQ(performed, 3);
}

TEST(UiNavigation, TheGamepadReachesEveryControlOfAMenuAndWorksThem) {
  dltest::UiRig rig;
  std::vector<dl::UiButton*> buttons;
  const char* names[] = {"Resume", "Restart", "Settings", "MainMenu"};
  for (int i = 0; i < 4; ++i)
    buttons.push_back(&rig.place(names[i], {960, 700.0f - 120 * static_cast<float>(i)}, {300, 80}).add<dl::UiButton>());
  // It shares y 580 with "Restart", the second of the rows at 700, 580, 460 and 340.
  auto& slider = rig.place("Music", {1500, 580}, {400, 40}).add<dl::UiSlider>();  // right of "Restart"
  slider.value = 0.5f;
  rig.place("Hidden", {960, 100}, {300, 80}).add<dl::UiButton>().interactable = false;
  std::vector<std::string> clicked;
  for (auto* b : buttons)
    b->OnClick.subscribe(
        [&clicked, b](dl::Component*, const dl::EmptyArgs&) { clicked.push_back(b->object().name()); });

  std::vector<std::string> visited;
  // With nothing selected yet, this press only picks the first control, so the loop records
  // "Resume" before moving on.
  rig.tap("<Gamepad>/dpad/down");
  for (int i = 0; i < 5; ++i) {
    visited.push_back(rig.ui().selected() ? rig.ui().selected()->object().name() : "-");
    rig.tap("<Gamepad>/dpad/down");
  }
  // The last press finds nothing further down (the disabled button is skipped).
  EXPECT_EQ(visited, (std::vector<std::string>{"Resume", "Restart", "Settings", "MainMenu", "MainMenu"}));

  // Two steps up from "MainMenu" lead through "Settings" to "Restart", the row from which right
  // reaches the slider.
  rig.tap("<Gamepad>/dpad/up");
  rig.tap("<Gamepad>/dpad/up");
  rig.tap("<Gamepad>/dpad/right");
  ASSERT_EQ(rig.ui().selected(), &slider);
  rig.tap("<Gamepad>/dpad/right");  // the slider takes left and right as steps
  EXPECT_FLOAT_EQ(slider.value, 0.6f);
  rig.tap("<Gamepad>/dpad/up");
  EXPECT_EQ(rig.ui().selected(), buttons[0]);
  rig.tap("<Gamepad>/buttonSouth");
  EXPECT_EQ(clicked, (std::vector<std::string>{"Resume"}));
}

TEST(UiNavigation, ADropDownOpensChoosesAndCancelsFromTheKeyboard) {
  dltest::UiRig rig;
  auto& d = rig.place("Grain", {960, 540}, {300, 50}).add<dl::UiDropdown>();
  d.options = {"On", "Off", "Strong"};
  std::vector<int> seen;
  d.OnValueChanged.subscribe([&](dl::Component*, const int& v) { seen.push_back(v); });
  rig.tap("<Keyboard>/downArrow");  // selects it
  rig.tap("<Keyboard>/enter");
  EXPECT_TRUE(d.open());
  // Moving through the open list reports nothing; only Enter does, so `seen` gets a single 2, the
  // index of "Strong".
  rig.tap("<Keyboard>/downArrow");
  rig.tap("<Keyboard>/downArrow");
  rig.tap("<Keyboard>/downArrow");  // stays on the last
  rig.tap("<Keyboard>/enter");
  EXPECT_EQ(seen, (std::vector<int>{2}));
  // This opens the list again and the up arrow moves off "Strong", so Escape has a pending move to
  // discard.
  rig.tap("<Keyboard>/enter");
  rig.tap("<Keyboard>/upArrow");
  rig.tap("<Keyboard>/escape");
  EXPECT_FALSE(d.open());
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

}  // namespace
