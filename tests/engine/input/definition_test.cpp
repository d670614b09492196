// Building action sets from definition texts: errors that name the place, look-ups,
// binding masks and device restriction.
#include <gtest/gtest.h>

#include "input_fixture.h"

using dltest::InputRig;
using dltest::kTestDefinition;

namespace {

// Returns the message of an InputError, or a fixed text when the definition is accepted, so a case
// that wrongly builds fails with readable output. Any other exception passes through and fails the
// test.
std::string errorOf(const std::string& text) {
  try {
    dl::ActionSet::fromJson(text, "bad.json");
  } catch (const dl::InputError& e) {
    return e.what();
  }
  return "(no error)";
}

// Wraps the given entries in one map named M, so reported places begin with maps[0]. Either
// argument may be empty, giving an empty array; several entries must be joined with commas by the
// caller.
std::string oneMap(const std::string& actions, const std::string& bindings) {
  return R"({"name":"T","maps":[{"name":"M","actions":[)" + actions + R"(],"bindings":[)" + bindings + "]}]}";
}

const std::string kUse = R"({"name":"Use","type":"Button"})";

TEST(ActionSetDefinition, BadTextsFailWithTheSourceThePlaceAndTheReason) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each expected text is a part of the message, so most cases leave out the source name. Indexes
  // count from zero and point at the offending entry: with Use listed twice the error names
  // actions[1], and a bad part after its composite is bindings[1].
  const Case cases[] = {
      {"{", "bad.json: not valid JSON"},
      {R"({"name":"T"})", "bad.json: maps: missing"},
      {oneMap(R"({"name":"Use","type":"Toggle"})", ""), "bad.json: maps[0].actions[0].type: \"Toggle\" is not"},
      {oneMap(R"({"type":"Button"})", ""), "bad.json: maps[0].actions[0].name: missing"},
      {oneMap(kUse + "," + kUse, ""), "maps[0].actions[1].name: a second action named \"Use\""},
      {oneMap(kUse, R"({"path":"<Keyboard>/nope","action":"Use"})"),
       "maps[0].bindings[0].path: no control \"<Keyboard>/nope\""},
      {oneMap(kUse, R"({"path":"<Keyboard>/e","action":"Jump"})"),
       "maps[0].bindings[0].action: no action \"Jump\" in map \"M\""},
      {oneMap(kUse, R"({"name":"up","path":"<Keyboard>/w","action":"Use","isPartOfComposite":true})"),
       "maps[0].bindings[0]: a composite part that follows no composite"},
      {oneMap(kUse, R"({"path":"1DAxis","action":"Use","isComposite":true})"), "unknown composite \"1DAxis\""},
      {oneMap(kUse, R"({"path":"2DVector","action":"Use","isComposite":true},)"
                    R"({"name":"forward","path":"<Keyboard>/w","action":"Use","isPartOfComposite":true})"),
       "maps[0].bindings[1].name: \"forward\" is not a part of a 2D vector"},
      {oneMap(kUse, R"({"path":"<Keyboard>/e","action":"Use","isComposite":"yes"})"),
       "maps[0].bindings[0].isComposite: must be true or false"},
  };
  for (const Case& c : cases) EXPECT_NE(errorOf(c.text).find(c.expected), std::string::npos) << errorOf(c.text);
}

TEST(ActionSetDefinition, LookUpsByNameMapAndIdFailOnlyWhenAskedTo) {
  auto set = dl::ActionSet::fromJson(kTestDefinition, "test.json");
  dl::Action* use = set->findAction("Use");
  ASSERT_NE(use, nullptr);
  // An action is found by its bare name, by map and name joined with a slash, or by its id, and
  // all three give the same object.
  EXPECT_EQ(set->findAction("Main/Use"), use);
  EXPECT_EQ(set->findAction("act-use"), use);
  EXPECT_EQ(set->findMap("map-1"), &use->map());
  EXPECT_EQ(set->findAction("Other/Use"), nullptr);
  EXPECT_EQ(set->findAction("Crouch"), nullptr);
  // A failed look-up gives null by default; passing true as the second argument turns it into an
  // InputError.
  EXPECT_THROW(set->findAction("Crouch", true), dl::InputError);
  EXPECT_EQ(set->findMap("Menu"), nullptr);
  try {
    set->findMap("Main")->findAction("Crouch", true);
    ADD_FAILURE();
  } catch (const dl::InputError& e) {
    EXPECT_STREQ(e.what(), "test.json: action map \"Main\" has no action \"Crouch\"");
  }
  EXPECT_TRUE(set->contains(*use));
  auto other = dl::ActionSet::fromJson(kTestDefinition, "other.json");
  // Membership goes by the object, not the name: the other set is built from the same text and has
  // its own Use.
  EXPECT_FALSE(set->contains(*other->findAction("Use")));
  EXPECT_EQ(set->actions().size(), 3u);
  // Composites and their parts count one by one. Move has six (the composite, four parts and the
  // stick), which leaves three for the other two actions.
  EXPECT_EQ(set->bindings().size(), 9u);
  EXPECT_EQ(set->controlSchemeIndex("Gamepad"), 1);
  // An unknown scheme gives -1 instead of an error.
  EXPECT_EQ(set->controlSchemeIndex("Touch"), -1);
}

TEST(ActionSetDefinition, FindBindingGivesTheIndexAmongItsActionsBindings) {
  auto set = dl::ActionSet::fromJson(kTestDefinition, "test.json");
  dl::Action* action = nullptr;
  dl::BindingMask stick;
  stick.path = "<Gamepad>/leftStick";
  // The index counts within the bindings of the action found, which comes back through the second
  // argument.
  EXPECT_EQ(set->findBinding(stick, action), 5);  // composite, four parts, then the stick
  EXPECT_EQ(action, set->findAction("Move"));
  dl::BindingMask none;
  none.id = "no-such-id";
  EXPECT_EQ(set->findBinding(none, action), -1);
  // A failed search also resets the output, which still pointed at Move from the search before.
  EXPECT_EQ(action, nullptr);
}

TEST(ActionSetDefinition, BindingMaskAndDeviceListNarrowWhatDrivesTheActions) {
  InputRig rig;
  rig.set->enable();
  // With only the Gamepad group let through, the two keys pressed next reach no action.
  rig.set->setBindingMask(dl::BindingMask::ofGroup("Gamepad"));
  rig.devices.press("<Keyboard>/e");
  rig.devices.press("<Keyboard>/d");
  rig.deliver();
  EXPECT_TRUE(rig.log.lines.empty());

  // Back to every binding: the held D shows (value), the held E does not (no new press).
  rig.set->setBindingMask(std::nullopt);
  // Changing the mask re-reads the controls within the call, so the lines are there without
  // another delivery.
  EXPECT_EQ(rig.log.lines, (std::vector<std::string>{"Move:started", "Move:performed"}));

  const int first = rig.devices.attachInjectedGamepad();
  const int second = rig.devices.attachInjectedGamepad();
  // The device list works beside the binding mask, which is now empty: only the second pad may
  // drive the actions. D is still held, but its keyboard is not listed, so Move ends at once.
  rig.set->setDevices(std::vector<dl::DeviceRef>{{dl::DeviceKind::Gamepad, second}});
  EXPECT_EQ(rig.log.lines.back(), "Move:canceled");  // the keyboard is not in the list
  rig.log.clear();
  rig.devices.press("<Gamepad>/buttonWest", first);
  rig.deliver();
  EXPECT_TRUE(rig.log.lines.empty());
  // The same button on the listed pad starts Use, although it is already held on the first pad,
  // because that pad does not count.
  rig.devices.press("<Gamepad>/buttonWest", second);
  rig.deliver();
  EXPECT_EQ(rig.log.lines, (std::vector<std::string>{"Use:started", "Use:performed"}));
}

}  // namespace
