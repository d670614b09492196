// Real SDL event streams: keys pushed into SDL's queue, and game controllers plugged in
// and out through SDL's virtual joysticks, which SDL maps as standard controllers.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "input_fixture.h"

using dltest::InputRig;
using Lines = std::vector<std::string>;

namespace {

struct SdlEvents : ::testing::Test, InputRig {
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only our virtual pads, whatever the machine has
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    set->enable();
    pump();
  }
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices.handleEvent(e);
  }
  static void pushKey(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST_F(SdlEvents, PushedKeyEventsDriveTheActionAndAutoRepeatIsNoNewPress) {
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E, 1);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E, 1);
  pump();
  deliver();
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed"}));
  pushKey(SDL_KEYUP, SDL_SCANCODE_E);
  pump();
  deliver();
  EXPECT_EQ(log.lines.back(), "Use:canceled");
}

TEST_F(SdlEvents, UnpluggingOneControllerDoesNotConfuseTheOtherWhoseDeviceIndexShifts) {
  const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_GE(second, 0) << SDL_GetError();
  const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
  pump();
  deliver();
  ASSERT_EQ(devices.gamepads().size(), 2u);

  SDL_JoystickDetachVirtual(first);
  pump();
  // The second pad is now device index 0, but keeps its instance id.
  ASSERT_EQ(SDL_JoystickGetDeviceInstanceID(0), secondId);
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(secondId);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);  // the west face button
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  pump();
  deliver();

  EXPECT_EQ(devices.gamepads(), (std::vector<int>{secondId}));
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Use:performed"), 1);
  EXPECT_TRUE(action("Use").active());
  EXPECT_EQ(action("Move").value<dl::Vec2>(), (dl::Vec2{1, 0}));

  SDL_JoystickDetachVirtual(0);
  pump();
  deliver();
  EXPECT_TRUE(devices.gamepads().empty());
  EXPECT_FALSE(action("Use").active());
  EXPECT_EQ(action("Move").value<dl::Vec2>(), (dl::Vec2{0, 0}));
}

TEST_F(SdlEvents, MouseButtonAndMotionReachThePointer) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;  // not the primary button
  SDL_PushEvent(&e);
  pump();
  deliver();
  EXPECT_TRUE(devices.pointer().wentDown);
  EXPECT_EQ(devices.pointer().position, (dl::Vec2{100, 50}));
}

// Losing focus waits for the delivery like any input, and comes after what was queued
// before it: the E pressed before the switch already reads down when the game hears it.
TEST_F(SdlEvents, WindowFocusLossIsHeardOnceAtTheNextDeliveryInArrivalOrder) {
  int heard = 0;
  float useReading = -1;
  const auto id = devices.windowFocusLost.subscribe([&](dl::Component*, const dl::EmptyArgs&) {
    ++heard;
    useReading = devices.read({dl::DeviceKind::Keyboard, 0}, {dl::DeviceKind::Keyboard, SDL_SCANCODE_E}).x;
  });
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;  // gaining it back is no event of ours
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  pump();
  EXPECT_EQ(heard, 0);
  deliver();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(useReading, 1.0f);
  deliver();
  EXPECT_EQ(heard, 1);
  devices.windowFocusLost.unsubscribe(id);
}

}  // namespace

// A loose cable: the same pad out and in a hundred times. Each time it comes back it works,
// and each time it goes nothing stays held.
TEST_F(SdlEvents, APadUnpluggedAndReplugged100TimesWorksEachTimeAndLeavesNothingHeld) {
  for (int round = 0; round < 100; ++round) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    pump();
    deliver();
    ASSERT_EQ(devices.gamepads(), (std::vector<int>{id})) << "round " << round;
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr) << "round " << round;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    pump();
    deliver();
    ASSERT_TRUE(action("Use").active()) << "round " << round;
    SDL_JoystickDetachVirtual(index);  // pulled out with the button still down
    pump();
    deliver();
    ASSERT_TRUE(devices.gamepads().empty()) << "round " << round;
    ASSERT_FALSE(action("Use").active()) << "round " << round;
  }
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Use:performed"), 100);
}
