// The device layer: stick dead zone, pointer state per frame, several pads plugged in
// and out, injection and delivery.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "input_fixture.h"

using dltest::InputRig;

namespace {

// The rescaling is (length - 0.125) / 0.8, applied to the vector's length, and both axes are
// scaled alike. So {0.525, 0} gives 0.4 / 0.8 = 0.5, and {0.3, 0.4}, of length 0.5, gives length
// 0.375 / 0.8 = 0.46875.
TEST(InputDevices, StickHasARadialDeadZoneAndReachesFullTiltBeforeTheEdge) {
  struct Case {
    dl::Vec2 raw;
    dl::Vec2 expected;
  };
  // Dead zone 0.125, full tilt at 0.925: between them the length rises linearly.
  const Case cases[] = {
      {{0.1f, 0.05f}, {0, 0}},               // inside the circle, though x alone would not be
      {{0.125f, 0}, {0, 0}},                 // on its edge
      {{0.525f, 0}, {0.5f, 0}},              // half way
      {{0, -0.925f}, {0, -1}},               // full tilt
      {{1, 1}, {0.70710677f, 0.70710677f}},  // a square gate's corner is clamped to length 1
      {{0.3f, 0.4f}, {0.3f * 0.46875f / 0.5f, 0.4f * 0.46875f / 0.5f}},  // direction kept
  };
  for (const Case& c : cases) {
    // Devices made anew for this case, so no tilt or pad is left over from the one before.
    dl::InputDevices devices;
    const int pad = devices.attachInjectedGamepad();
    ASSERT_TRUE(devices.setStick("<Gamepad>/leftStick", c.raw, pad));
    devices.deliverFrame(1, 0);
    const dl::Vec2 v = devices.read({dl::DeviceKind::Gamepad, pad}, *dl::parseControlPath("<Gamepad>/leftStick"));
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
}

TEST(InputDevices, PointerEdgesBelongToOneFrameAndPositionsComeInBothUnits) {
  dl::InputDevices devices;
  // The window size sets the factor between the two units: position {480, 135} is expected as
  // reference {960, 270}, twice as much on both axes in a window 960 wide.
  devices.setWindowSize(960, 540);
  devices.setPointer(480, 135);
  devices.pointerDown();
  devices.deliverFrame(1, 0);
  EXPECT_EQ(devices.pointer().position, (dl::Vec2{480, 135}));
  EXPECT_EQ(devices.pointer().reference, (dl::Vec2{960, 270}));
  EXPECT_TRUE(devices.pointer().wentDown);
  EXPECT_TRUE(devices.pointer().held);

  devices.deliverFrame(1, 0);  // the same frame again: edges stay
  EXPECT_TRUE(devices.pointer().wentDown);
  // A new frame number is what clears the edges. Held is a state rather than an edge, so it
  // outlives the change of frame.
  devices.deliverFrame(2, 0);
  EXPECT_FALSE(devices.pointer().wentDown);
  EXPECT_TRUE(devices.pointer().held);

  // A click within one frame: both edges, button up at the end.
  devices.pointerUp();
  // The button is still held from the first frame, so the release above has to come first for this
  // to count as a new press.
  devices.pointerDown();
  devices.pointerUp();
  // The opposite conversion: reference x 1920 is halved to window x 960.
  devices.setPointerReference(1920, 0);
  devices.deliverFrame(3, 0);
  EXPECT_TRUE(devices.pointer().wentDown);
  EXPECT_TRUE(devices.pointer().wentUp);
  EXPECT_FALSE(devices.pointer().held);
  EXPECT_EQ(devices.pointer().position, (dl::Vec2{960, 0}));
}

TEST(InputDevices, UnplugOnePadAndTheOthersKeepTheirIdentityAndState) {
  InputRig rig;
  rig.set->enable();
  const int a = rig.devices.attachInjectedGamepad();
  const int b = rig.devices.attachInjectedGamepad();
  rig.devices.press("<Gamepad>/buttonWest", a);
  // The two pads drive different actions, so the checks after the unplugging can tell A's lost
  // button from B's surviving tilt.
  rig.devices.setStick("<Gamepad>/leftStick", {0, 1}, b);
  rig.deliver();
  EXPECT_EQ(rig.log.lines,
            (std::vector<std::string>{"Use:started", "Use:performed", "Move:started", "Move:performed"}));

  // Unplugging A lets go of what it held; B still moves and now presses.
  rig.log.clear();
  // A goes before B presses the same button, and both reach the action in one delivery. The log
  // must still show the cancel and then a fresh start. If the two were merged into a final state,
  // Use would look held throughout and the handover would be lost.
  rig.devices.detachGamepad(a);
  rig.devices.press("<Gamepad>/buttonWest", b);
  rig.deliver();
  EXPECT_EQ(rig.log.lines, (std::vector<std::string>{"Use:canceled", "Use:started", "Use:performed"}));
  EXPECT_EQ(rig.devices.gamepads(), (std::vector<int>{b}));
  EXPECT_EQ(rig.action("Move").value<dl::Vec2>(), (dl::Vec2{0, 1}));
  EXPECT_FALSE(rig.devices.connected({dl::DeviceKind::Gamepad, a}));
  // Input still addressed to the unplugged pad is dropped.
  rig.devices.press("<Gamepad>/buttonNorth", a);
  // The read below comes after a delivery, so a zero means the press was dropped and not merely
  // still waiting.
  rig.deliver();
  EXPECT_EQ(rig.devices.read({dl::DeviceKind::Gamepad, a}, *dl::parseControlPath("<Gamepad>/buttonNorth")),
            (dl::Vec2{0, 0}));
}

TEST(InputDevices, InjectionRefusesUnknownPathsAndFindsAPadWhenNoneIsGiven) {
  dl::InputDevices devices;
  // The refusals in turn: a key that does not exist, a path without angle brackets, a button used
  // as a stick, a stick used as a button, and a tilt that is not a number.
  EXPECT_FALSE(devices.press("<Keyboard>/hyper"));
  EXPECT_FALSE(devices.press("Keyboard/e"));
  EXPECT_FALSE(devices.setStick("<Gamepad>/buttonSouth", {1, 0}));
  EXPECT_FALSE(devices.press("<Gamepad>/leftStick"));
  EXPECT_FALSE(devices.setStick("<Gamepad>/leftStick", {std::nanf(""), 0}));
  // Paths are matched without regard to case; the read of "<Keyboard>/e" below finds this same
  // key.
  EXPECT_TRUE(devices.press("<KEYBOARD>/E"));
  EXPECT_TRUE(devices.press("<Gamepad>/buttonSouth"));  // attaches an injected pad
  devices.deliverFrame(1, 0);
  // Stops the test here on a wrong count, because the next line takes the first element.
  ASSERT_EQ(devices.gamepads().size(), 1u);
  const dl::DeviceRef pad{dl::DeviceKind::Gamepad, devices.gamepads()[0]};
  EXPECT_EQ(devices.read(pad, *dl::parseControlPath("<Gamepad>/buttonSouth")).x, 1);
  EXPECT_EQ(devices.read({dl::DeviceKind::Keyboard, 0}, *dl::parseControlPath("<Keyboard>/e")).x, 1);
  EXPECT_TRUE(devices.press("<Gamepad>/start"));  // the same pad again
  devices.deliverFrame(2, 0);
  EXPECT_EQ(devices.gamepads().size(), 1u);
}

// A path is parsed and printed again, and must come back letter for letter. Since parsing ignores
// case, this holds for paths already in the printed spelling, as these are.
TEST(ControlPaths, NamesRoundTripAndKeysArePositional) {
  for (const char* path :
       {"<Keyboard>/f", "<Keyboard>/space", "<Keyboard>/escape", "<Keyboard>/7", "<Keyboard>/leftShift",
        "<Gamepad>/buttonNorth", "<Gamepad>/start", "<Gamepad>/leftStick", "<Gamepad>/dpad/left"}) {
    auto control = dl::parseControlPath(path);
    ASSERT_TRUE(control) << path;
    EXPECT_EQ(dl::controlPath(*control), path);
  }
  EXPECT_EQ(dl::parseControlPath("<Keyboard>/a")->code, 4);  // SDL_SCANCODE_A: a position, not a letter
}

}  // namespace

TEST(InputDevices, LastUsedDeviceFollowsPressesAndDeliberateTilts) {
  dl::InputDevices devices;
  const int pad = devices.attachInjectedGamepad();
  const dl::DeviceRef keyboard{dl::DeviceKind::Keyboard, 0};
  const dl::DeviceRef gamepad{dl::DeviceKind::Gamepad, pad};
  struct Step {
    const char* what;
    std::function<void()> act;
    dl::DeviceRef expected;
  };
  // The steps run in order on the same devices, so what one leaves behind is the starting point of
  // the next; reordering them changes what they prove.
  const Step steps[] = {
      {"nothing used yet", [] {}, keyboard},
      {"a face button", [&] { devices.press("<Gamepad>/buttonWest", pad); }, gamepad},
      {"its release changes nothing", [&] { devices.release("<Gamepad>/buttonWest", pad); }, gamepad},
      {"a key", [&] { devices.press("<Keyboard>/e"); }, keyboard},
      {"a stick barely past the dead zone",
       [&] {
         // After the dead zone this is (0.2 - 0.125) / 0.8, about 0.09: a real reading, but too
         // small to take over from the keyboard.
         devices.setStick("<Gamepad>/leftStick", {0.2f, 0}, pad);
       },
       keyboard},
      {"the stick tilted past half",
       [&] {
         // Reads as (0.8 - 0.125) / 0.8, about 0.84, which counts as deliberate.
         devices.setStick("<Gamepad>/leftStick", {0.8f, 0}, pad);
       },
       gamepad},
      {"a key while a text field has the keyboard",
       [&] {
         // The gamepad was last used, so the expected switch shows that a key typed into a text
         // field still counts as using the keyboard.
         devices.setTextFocus(true);
         devices.press("<Keyboard>/f");
       },
       keyboard},
  };
  std::uint64_t frame = 0;
  for (const Step& s : steps) {
    s.act();
    // A new frame number for this step, delivered before the check, so its input has arrived by
    // then.
    devices.deliverFrame(++frame, 0);
    EXPECT_EQ(devices.lastUsedDevice(), s.expected) << s.what;
  }
}
