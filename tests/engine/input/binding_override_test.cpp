// Binding overrides (the player's remapping) over a definition, the pad families, and the
// presses a "press a key" prompt reads.
#include <gtest/gtest.h>

#include "input_fixture.h"

using dltest::InputRig;
using Lines = std::vector<std::string>;

namespace {

struct BindingOverrides : ::testing::Test, InputRig {
  void SetUp() override { set->enable(); }
  // Fills in only the id, so the mask picks a binding by that alone.
  dl::BindingMask id(const char* bindingId) {
    dl::BindingMask m;
    m.id = bindingId;
    return m;
  }
  // Press and release go out in separate deliveries, so a bound control logs started, performed
  // and canceled, and an unbound one logs nothing.
  void tap(const char* path) {
    devices.press(path);
    deliver();
    devices.release(path);
    deliver();
  }
};

TEST_F(BindingOverrides, TheNewControlDrivesTheActionTheOldOneNoLongerDoesAndRemovingRestoresIt) {
  ASSERT_TRUE(set->applyBindingOverride(id("b-use-key"), "<Keyboard>/q"));
  tap("<Keyboard>/e");
  EXPECT_TRUE(log.lines.empty());
  tap("<Keyboard>/q");
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
  // The reference is read again after the override is removed, so the binding object must stay in
  // place through both changes.
  const dl::Binding& b = *action("Use").bindings()[0];
  EXPECT_EQ(b.path, "<Keyboard>/e");  // the definition stays the default
  EXPECT_EQ(b.effectivePath(), "<Keyboard>/q");

  log.clear();
  set->removeBindingOverride(id("b-use-key"));
  // Q is tapped first and must add nothing: were it still bound, the log would hold six lines
  // instead of E's three.
  tap("<Keyboard>/q");
  tap("<Keyboard>/e");
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
  EXPECT_EQ(b.effectivePath(), "<Keyboard>/e");
}

TEST_F(BindingOverrides, ACompositePartMovesAloneAndTheMaskStillMatchesTheDefinitionsPath) {
  dl::BindingMask up;
  up.path = "<Keyboard>/w";
  ASSERT_TRUE(set->applyBindingOverride(up, "<Keyboard>/i"));
  devices.press("<Keyboard>/i");
  devices.press("<Keyboard>/d");
  deliver();
  const dl::Vec2 v = action("Move").value<dl::Vec2>();
  EXPECT_NEAR(v.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(v.y, 0.7071f, 1e-3f);
}

// An unknown control and an unmatched id are both refused with false, and E keeps driving Use as
// before.
TEST_F(BindingOverrides, BadPathsAndMasksMatchingNothingChangeNothing) {
  EXPECT_FALSE(set->applyBindingOverride(id("b-use-key"), "<Keyboard>/nosuchkey"));
  EXPECT_FALSE(set->applyBindingOverride(id("no-such-binding"), "<Keyboard>/q"));
  tap("<Keyboard>/e");
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
}

TEST_F(BindingOverrides, MovingAHeldControlAwayEndsThePressAndAKeyWithoutANameCanBeBound) {
  devices.press("<Keyboard>/e");
  deliver();
  // The press ends inside this call, before any delivery, since E no longer belongs to the action.
  // A key without a name still gets a path text from controlPath that the override accepts.
  ASSERT_TRUE(set->applyBindingOverride(id("b-use-key"), dl::controlPath({dl::DeviceKind::Keyboard, 100})));
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
  log.clear();
  // E's late release must stay silent, so the three lines expected below come from the tap alone.
  devices.release("<Keyboard>/e");
  deliver();
  tap(dl::controlPath({dl::DeviceKind::Keyboard, 100}).c_str());
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
}

TEST(InputDevices, PadsKeepTheFamilyTheyWereAttachedWith) {
  dl::InputDevices devices;
  const int ps = devices.attachInjectedGamepad(dl::GamepadFamily::PlayStation);
  const int plain = devices.attachInjectedGamepad();
  devices.deliverFrame(1, 0);
  EXPECT_EQ(devices.gamepadFamily(ps), dl::GamepadFamily::PlayStation);
  EXPECT_EQ(devices.gamepadFamily(plain), dl::GamepadFamily::Generic);
  // Once the pad is gone its id answers Generic, the same as a pad attached without a family.
  devices.detachGamepad(ps);
  devices.deliverFrame(2, 0);
  EXPECT_EQ(devices.gamepadFamily(ps), dl::GamepadFamily::Generic);
}

// The list is independent of what actions may hear: K counts despite text focus, and also though
// it is released in the same frame. Of the four inputs only the two presses remain, in the order
// they were made.
TEST(InputDevices, PressesOfTheFrameIncludeKeysUnderTextFocusButNotSticksOrReleases) {
  dl::InputDevices devices;
  const int pad = devices.attachInjectedGamepad();
  devices.setTextFocus(true);
  devices.press("<Keyboard>/k");
  devices.press("<Gamepad>/rightTrigger", pad);
  devices.setStick("<Gamepad>/leftStick", {1, 0}, pad);
  devices.release("<Keyboard>/k");
  devices.deliverFrame(1, 0);
  const auto& pressed = devices.pressedThisFrame();
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[0].control, *dl::parseControlPath("<Keyboard>/k"));
  EXPECT_EQ(pressed[1].control, *dl::parseControlPath("<Gamepad>/rightTrigger"));
  EXPECT_EQ(pressed[1].device, (dl::DeviceRef{dl::DeviceKind::Gamepad, pad}));
  // A frame without new presses empties the list, even though the trigger was never released.
  devices.deliverFrame(2, 0);
  EXPECT_TRUE(devices.pressedThisFrame().empty());
}

}  // namespace
