// Phases of button and value actions as the devices' deliveries drive them.
#include <gtest/gtest.h>

#include <cmath>

#include "input_fixture.h"

using dltest::InputRig;
using Lines = std::vector<std::string>;

namespace {

// Test bodies reach set, devices, log and deliver() without a prefix because the fixture is itself
// the rig. Actions are enabled before each body runs, so each press a body makes comes after
// enabling; the tests that need another order build a bare InputRig instead.
struct ActionPhases : ::testing::Test, InputRig {
  void SetUp() override { set->enable(); }
};

TEST_F(ActionPhases, OnePressIsOnePerformedAndTheReleaseCancels) {
  devices.press("<Keyboard>/e");
  deliver();
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed"}));
  EXPECT_TRUE(action("Use").value<bool>());
  deliver();  // still held: nothing new
  devices.release("<Keyboard>/e");
  deliver();
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed", "Use:canceled"}));
  // The phase falls back to Waiting after a cancel, so the next press can start the action again.
  EXPECT_EQ(action("Use").phase(), dl::ActionPhase::Waiting);
}

// The key is up both before and after this delivery, so comparing only the end states would report
// nothing. Each queued press and release has to be played in order, giving two full rounds of
// three lines.
TEST_F(ActionPhases, PressAndReleaseBetweenTwoFramesStillGiveOnePress) {
  devices.press("<Keyboard>/e");
  devices.release("<Keyboard>/e");
  devices.press("<Keyboard>/e");
  devices.release("<Keyboard>/e");
  deliver();
  EXPECT_EQ(log.lines,
            (Lines{"Use:started", "Use:performed", "Use:canceled", "Use:started", "Use:performed", "Use:canceled"}));
}

TEST_F(ActionPhases, SecondBindingHeldDuringAPressIsNotANewPressAndTheLastReleaseCancels) {
  devices.press("<Keyboard>/e");
  deliver();
  // The pad button goes down before E comes up, so at least one binding stays held throughout.
  // With the two lines swapped there would be a moment with nothing held, and the action would end
  // and start again.
  devices.press("<Gamepad>/buttonWest");
  devices.release("<Keyboard>/e");
  deliver();
  EXPECT_EQ(log.lines, (Lines{"Use:started", "Use:performed"}));
  devices.release("<Gamepad>/buttonWest");
  deliver();
  EXPECT_EQ(log.lines.back(), "Use:canceled");
}

TEST_F(ActionPhases, CompositeAxesCancelOppositesAndDiagonalsHaveLengthOne) {
  struct Case {
    std::vector<const char*> keys;
    dl::Vec2 expected;
  };
  // Two keys at right angles would add up to (1, 1), of length about 1.414. Scaled to length one,
  // each component is sqrt(0.5), about 0.7071, since 0.5 + 0.5 = 1.
  const float d = std::sqrt(0.5f);
  // Y points up and X right. In the w, s, a case the vertical pair cancels, leaving plain left at
  // full length rather than a shortened diagonal.
  const Case cases[] = {
      {{"a", "d"}, {0, 0}}, {{"w", "d"}, {d, d}},       {{"s", "a"}, {-d, -d}},
      {{"d"}, {1, 0}},      {{"w", "s", "a"}, {-1, 0}}, {{"w", "a", "s", "d"}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) devices.press(std::string("<Keyboard>/") + k);
    deliver();
    const dl::Vec2 v = action("Move").value<dl::Vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-6f) << c.keys.size() << " keys from " << c.keys.front();
    EXPECT_NEAR(v.y, c.expected.y, 1e-6f) << c.keys.size() << " keys from " << c.keys.front();
    // Every key goes up before the next case, otherwise its held keys would mix into the following
    // sum.
    for (const char* k : c.keys) devices.release(std::string("<Keyboard>/") + k);
    deliver();
    EXPECT_EQ(action("Move").value<dl::Vec2>(), (dl::Vec2{0, 0}));
  }
}

TEST_F(ActionPhases, ValueActionPerformsOnEachChangeAndCancelsAtZero) {
  devices.press("<Keyboard>/d");
  deliver();
  devices.press("<Keyboard>/w");
  deliver();
  devices.release("<Keyboard>/d");
  devices.release("<Keyboard>/w");
  deliver();
  // D gives started and performed with (1, 0), W performs the diagonal, and the two releases of
  // the last delivery count one by one: (0, 1) performs, then (0, 0) cancels. The values list runs
  // parallel to the lines, so index 2 is the diagonal.
  EXPECT_EQ(log.lines, (Lines{"Move:started", "Move:performed", "Move:performed", "Move:performed", "Move:canceled"}));
  EXPECT_EQ(log.values[2].x, log.values[2].y);  // the diagonal
  EXPECT_EQ(log.values[3], (dl::Vec2{0, 1}));   // d let go first
  EXPECT_EQ(log.values[4], (dl::Vec2{0, 0}));
}

// Bindings are not added together: the key's length 1 beats the stick's 0.3, so the result is
// exactly (-1, 0) and not -0.7. The stick stays deflected and takes over once the key is up.
TEST_F(ActionPhases, StrongestBindingGivesTheValue) {
  devices.setStick("<Gamepad>/leftStick", {0.3f, 0});
  devices.press("<Keyboard>/a");
  deliver();
  EXPECT_EQ(action("Move").value<dl::Vec2>(), (dl::Vec2{-1, 0}));
  devices.release("<Keyboard>/a");
  deliver();
  EXPECT_GT(action("Move").value<dl::Vec2>().x, 0);  // back to the stick
}

TEST_F(ActionPhases, DisablingCancelsWhatIsActiveAndStopsListening) {
  devices.press("<Keyboard>/e");
  deliver();
  // The cancel comes from within disable() itself; no delivery runs before the log is checked.
  set->disable();
  EXPECT_EQ(log.lines.back(), "Use:canceled");
  devices.release("<Keyboard>/e");
  devices.press("<Keyboard>/space");
  deliver();
  // The three lines are started, performed and canceled of Use; the later release and the space
  // press add none.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_FALSE(action("Jump").enabled());
}

}  // namespace

// The initial-state check runs at the first delivery after the map is enabled.
TEST(InitialStateCheck, HeldValueIsReportedAtOnceButAHeldButtonWaitsForItsNextPress) {
  InputRig rig;
  rig.devices.press("<Keyboard>/d");
  rig.devices.press("<Keyboard>/e");
  // This delivery runs while the set is still disabled, so both keys are already down, with their
  // presses used up, when the actions begin to listen.
  rig.deliver();
  rig.set->enable();
  rig.deliver();
  EXPECT_EQ(rig.log.lines, (Lines{"Move:started", "Move:performed"}));
  EXPECT_EQ(rig.action("Move").value<dl::Vec2>(), (dl::Vec2{1, 0}));
  EXPECT_FALSE(rig.action("Use").value<bool>());

  rig.devices.release("<Keyboard>/e");  // never started, so nothing to cancel
  rig.deliver();
  // Only after the release above can E go down anew, and that fresh press is what starts Use.
  rig.devices.press("<Keyboard>/e");
  rig.deliver();
  EXPECT_EQ(rig.log.lines, (Lines{"Move:started", "Move:performed", "Use:started", "Use:performed"}));
}

TEST(TextFocus, KeyboardIsIgnoredForActionsWhileAFieldHasFocusAndTheGamepadIsNot) {
  InputRig rig;
  rig.set->enable();
  rig.devices.press("<Keyboard>/d");
  rig.deliver();
  rig.devices.setTextFocus(true);
  rig.deliver();
  EXPECT_EQ(rig.log.lines.back(), "Move:canceled");  // a held key lets go at focus

  rig.log.clear();
  rig.devices.press("<Keyboard>/e");
  rig.devices.release("<Keyboard>/e");
  rig.devices.press("<Gamepad>/buttonWest");
  rig.deliver();
  // E went down and up under focus without a trace, so the single press logged here is the pad's.
  EXPECT_EQ(rig.log.lines, (Lines{"Use:started", "Use:performed"}));

  // Focus ends with D still held: walking resumes; E typed during focus is no press.
  rig.log.clear();
  rig.devices.release("<Gamepad>/buttonWest");
  rig.devices.press("<Keyboard>/e");
  rig.devices.setTextFocus(false);
  rig.deliver();
  // The pad's release cancels Use. E was pressed before focus ended but is delivered after, and
  // still starts nothing, which is why Use reads false although the key is down.
  EXPECT_EQ(rig.log.lines, (Lines{"Use:canceled", "Move:started", "Move:performed"}));
  EXPECT_FALSE(rig.action("Use").value<bool>());
}

TEST(ActionHandlers, HandlerMayDestroyTheWholeSetMidDelivery) {
  InputRig rig;
  rig.set->enable();
  // The set is destroyed while it is still delivering its own started event, so the delivery has
  // to notice this before it goes on to performed or to the queued space press.
  rig.action("Use").started.subscribe([&](const dl::ActionContext&) { rig.set.reset(); });
  rig.devices.press("<Keyboard>/e");
  rig.devices.press("<Keyboard>/space");
  rig.deliver();
  EXPECT_EQ(rig.set, nullptr);
  EXPECT_EQ(rig.log.lines, (Lines{"Use:started"}));  // neither performed nor the next key
}

TEST(ActionHandlers, OwnedHandlersDieWithTheOwnerAndMemberHandlersAreRemovedByName) {
  InputRig rig;
  rig.set->enable();
  // Deriving from dl::Tracked lets a subscription be tied to the receiver's lifetime.
  struct Receiver : dl::Tracked {
    int calls = 0;
    void onUse(const dl::ActionContext&) { ++calls; }
  };
  auto owned = std::make_unique<Receiver>();
  Receiver member;
  int ownedCalls = 0;
  dl::Action& use = rig.action("Use");
  use.performed.subscribe(*owned, [&](const dl::ActionContext&) { ++ownedCalls; });
  use.performed.subscribe(&member, &Receiver::onUse);
  // The owner goes before any press, so its handler must drop out without an unsubscribe call and
  // ownedCalls stays 0.
  owned.reset();
  rig.devices.press("<Keyboard>/e");
  rig.deliver();
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(member.calls, 1);

  // The object and member function pair identifies the handler to remove, so both must be the same
  // as at subscription.
  use.performed.unsubscribe(&member, &Receiver::onUse);
  rig.devices.release("<Keyboard>/e");
  // Release and press in one delivery make a second performed, which would raise the count to 2 if
  // the handler were still attached.
  rig.devices.press("<Keyboard>/e");
  rig.deliver();
  EXPECT_EQ(member.calls, 1);
}
