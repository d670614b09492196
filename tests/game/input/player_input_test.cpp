// PlayerInput: the definition the program carries, the receiver rules, and the Player
// actions driven by keyboard, an injected gamepad and a real SDL event stream.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/InputSystem/PlayerInput.h"

using game::PlayerInput;
using Lines = std::vector<std::string>;

namespace {

// Each callback becomes one "Action:phase" line in the order received, so a test can compare the
// whole sequence, including missing or extra calls, with one vector equality.
struct Recorder : PlayerInput::IPlayerActions {
  Lines lines;
  void OnFlashlight(const dl::ActionContext& c) override { note("Flashlight", c); }
  void OnMovement(const dl::ActionContext& c) override { note("Movement", c); }
  void OnInteract(const dl::ActionContext& c) override { note("Interact", c); }
  void OnLedgeClimb(const dl::ActionContext& c) override { note("LedgeClimb", c); }
  void OnPause(const dl::ActionContext& c) override { note("Pause", c); }

 private:
  // A context that is neither started nor performed is written as canceled, so those three words
  // are the only phases a line can hold.
  void note(const char* action, const dl::ActionContext& c) {
    lines.push_back(std::string(action) + ":" + (c.started() ? "started" : c.performed() ? "performed" : "canceled"));
  }
};

// The order of the members matters: input is built from the address of devices, so devices has to
// be constructed first, and reverse destruction ends input before the devices it reads.
struct PlayerInputRig : ::testing::Test {
  dl::InputDevices devices;
  PlayerInput input{&devices};
  Recorder recorder;
  std::uint64_t frame = 0;

  // Nothing has been pressed or delivered yet, so every test begins with the map enabled, one
  // receiver attached and no recorded lines.
  void SetUp() override {
    input.Player().Enable();
    input.Player().AddCallbacks(&recorder);
  }
  // Tests press or release first, then call this, then read the result. The number goes up before
  // the call, so the first delivered frame is 1 and no number is used twice.
  void deliver() {
    ++frame;
    devices.deliverFrame(frame, 0);
  }
  dl::Vec2 movement() { return input.Player().Movement().value<dl::Vec2>(); }
};

// Counts subscribers over all three phases of every action. One receiver on five actions gives 5 x
// 3 = 15; a double registration would show as 30 and a complete removal as 0.
std::size_t registrations(PlayerInput& input) {
  std::size_t n = 0;
  for (dl::Action* a : input.actions())
    n += a->started.subscriberCount() + a->performed.subscriberCount() + a->canceled.subscriberCount();
  return n;
}

// Both tables are compared by index, so reordering actions or bindings in the definition fails
// here just as changing one does.
TEST(PlayerInputDefinition, CarriesTheFiveActionsTheirBindingsAndTwoSchemes) {
  PlayerInput input;
  EXPECT_EQ(input.asset().name(), "PlayerInput");
  struct ActionRow {
    const char* name;
    dl::ActionType type;
    const char* expected;
    bool initialCheck;
  };
  const ActionRow actions[] = {
      {"Flashlight", dl::ActionType::Button, "Button", false}, {"Movement", dl::ActionType::Value, "Vector2", true},
      {"Interact", dl::ActionType::Button, "Button", false},   {"LedgeClimb", dl::ActionType::Button, "Button", false},
      {"Pause", dl::ActionType::Button, "Button", false},
  };
  const auto& list = input.asset().findMap("Player")->actions();
  // An ASSERT, because the loop below indexes five entries and must not run on a shorter list.
  ASSERT_EQ(list.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i]->name(), actions[i].name);
    EXPECT_EQ(list[i]->type(), actions[i].type) << actions[i].name;
    EXPECT_EQ(list[i]->expectedControlType, actions[i].expected) << actions[i].name;
    EXPECT_EQ(list[i]->initialStateCheck, actions[i].initialCheck) << actions[i].name;
    EXPECT_TRUE(list[i]->processors.empty() && list[i]->interactions.empty());
  }

  struct BindingRow {
    const char* action;
    const char* name;
    const char* path;
    const char* group;
    bool composite, part;
  };
  // A composite is a header row followed by its four parts. The header has the path 2DVector and
  // an empty group; the group stands on the parts and on the plain bindings, which is what ties
  // them to a scheme.
  const BindingRow bindings[] = {
      {"Flashlight", "", "<Keyboard>/f", "Keyboard", false, false},
      {"Flashlight", "", "<Gamepad>/buttonNorth", "Gamepad", false, false},
      {"Movement", "2D Vector", "2DVector", "", true, false},
      {"Movement", "up", "<Keyboard>/w", "Keyboard", false, true},
      {"Movement", "down", "<Keyboard>/s", "Keyboard", false, true},
      {"Movement", "left", "<Keyboard>/a", "Keyboard", false, true},
      {"Movement", "right", "<Keyboard>/d", "Keyboard", false, true},
      {"Movement", "Arrows", "2DVector", "", true, false},
      {"Movement", "up", "<Keyboard>/upArrow", "Keyboard", false, true},
      {"Movement", "down", "<Keyboard>/downArrow", "Keyboard", false, true},
      {"Movement", "left", "<Keyboard>/leftArrow", "Keyboard", false, true},
      {"Movement", "right", "<Keyboard>/rightArrow", "Keyboard", false, true},
      {"Movement", "", "<Gamepad>/leftStick", "Gamepad", false, false},
      {"Movement", "D-Pad", "2DVector", "", true, false},
      {"Movement", "up", "<Gamepad>/dpad/up", "Gamepad", false, true},
      {"Movement", "down", "<Gamepad>/dpad/down", "Gamepad", false, true},
      {"Movement", "left", "<Gamepad>/dpad/left", "Gamepad", false, true},
      {"Movement", "right", "<Gamepad>/dpad/right", "Gamepad", false, true},
      {"Interact", "", "<Keyboard>/e", "Keyboard", false, false},
      {"Interact", "", "<Gamepad>/buttonWest", "Gamepad", false, false},
      {"LedgeClimb", "", "<Keyboard>/space", "Keyboard", false, false},
      {"LedgeClimb", "", "<Gamepad>/buttonSouth", "Gamepad", false, false},
      {"Pause", "", "<Keyboard>/escape", "Keyboard", false, false},
      {"Pause", "", "<Gamepad>/start", "Gamepad", false, false},
  };
  const auto all = input.bindings();
  ASSERT_EQ(all.size(), std::size(bindings));
  for (std::size_t i = 0; i < std::size(bindings); ++i) {
    const dl::Binding& b = *all[i];
    // The row number in the messages counts from 1, so "#3" is the third row of the table, the "2D
    // Vector" header.
    EXPECT_EQ(b.action, bindings[i].action) << "#" << i + 1;
    EXPECT_EQ(b.name, bindings[i].name) << "#" << i + 1;
    EXPECT_EQ(b.path, bindings[i].path) << "#" << i + 1;
    EXPECT_EQ(b.groups, bindings[i].group) << "#" << i + 1;
    EXPECT_EQ(b.isComposite, bindings[i].composite) << "#" << i + 1;
    EXPECT_EQ(b.isPartOfComposite, bindings[i].part) << "#" << i + 1;
    // Ids only have to be present; their values are not pinned.
    EXPECT_TRUE(b.interactions.empty() && b.processors.empty() && !b.id.empty());
  }

  ASSERT_EQ(input.controlSchemes().size(), 2u);
  // The name is used for both other values: the scheme "Gamepad" must have the group "Gamepad" and
  // the single required device "<Gamepad>".
  for (const auto& s : input.controlSchemes()) {
    EXPECT_EQ(s.bindingGroup, s.name);
    ASSERT_EQ(s.devices.size(), 1u);
    EXPECT_EQ(s.devices[0].devicePath, "<" + s.name + ">");
    EXPECT_FALSE(s.devices[0].isOptional || s.devices[0].isOR);
  }
}

// An index of -1 means not looked up yet. Each scheme fills only its own index: after
// GamepadScheme() the gamepad index is 1 while the keyboard index is still -1.
TEST(PlayerInputDefinition, SchemeIndexesAreLookedUpAtTheFirstCallAndKept) {
  PlayerInput input;
  EXPECT_EQ(input.keyboardSchemeIndex(), -1);
  EXPECT_EQ(input.gamepadSchemeIndex(), -1);
  EXPECT_EQ(input.GamepadScheme().name, "Gamepad");
  EXPECT_EQ(input.gamepadSchemeIndex(), 1);
  EXPECT_EQ(input.keyboardSchemeIndex(), -1);
  EXPECT_EQ(input.KeyboardScheme().bindingGroup, "Keyboard");
  EXPECT_EQ(input.keyboardSchemeIndex(), 0);
}

TEST(PlayerInputDefinition, ADefinitionWithoutTheMapOrOneActionFailsNamingIt) {
  using nlohmann::json;
  // Every case edits a fresh copy of this parsed text, so exactly one name is wrong at a time.
  const json original = json::parse(PlayerInput::kDefinition);
  {
    json noMap = original;
    // The map is renamed, not removed, so the text stays a complete definition and only the lookup
    // of "Player" can fail.
    noMap["maps"][0]["name"] = "Menu";
    try {
      PlayerInput input(noMap.dump(), nullptr);
      // Reached only when the constructor returns; without it a definition accepted by mistake
      // would pass the test.
      ADD_FAILURE() << "built without a Player map";
    } catch (const dl::InputError& e) {
      EXPECT_STREQ(e.what(), "PlayerInput: no action map \"Player\"");
    }
  }
  for (const char* missing : {"Flashlight", "Movement", "Interact", "LedgeClimb", "Pause"}) {
    json text = original;
    auto& actions = text["maps"][0]["actions"];
    for (auto& a : actions)
      if (a["name"] == missing) a["name"] = std::string(missing) + "Old";
    // The bindings follow their action to its new name, so none refers to an action that is gone
    // and the error can come only from the lookup of the missing one.
    for (auto& b : text["maps"][0]["bindings"])
      if (b["action"] == missing) b["action"] = std::string(missing) + "Old";
    try {
      PlayerInput input(text.dump(), nullptr);
      ADD_FAILURE() << "built without " << missing;
    } catch (const dl::InputError& e) {
      EXPECT_EQ(std::string(e.what()),
                "PlayerInput: action map \"Player\" has no action \"" + std::string(missing) + "\"");
    }
  }
}

// A failed lookup gives null unless the second argument asks for an exception, so callers that
// leave it out have to check the result.
TEST(PlayerInputForwarding, FindActionFailsOrNotAsAskedAndDisposeEndsTheInstance) {
  PlayerInput input;
  EXPECT_EQ(input.FindAction("Player/Interact"), &input.Player().Interact());
  EXPECT_EQ(input.FindAction("Crouch"), nullptr);
  EXPECT_THROW(input.FindAction("Crouch", true), dl::InputError);
  EXPECT_TRUE(input.Contains(input.Player().Pause()));
  dl::Action* action = nullptr;
  // The result counts within the found action, which comes back through the second argument: Pause
  // has <Keyboard>/escape at 0 and <Gamepad>/start at 1. Over the whole binding list it would be
  // 23.
  EXPECT_EQ(input.FindBinding(dl::BindingMask{"", "<Gamepad>/start", "", "", ""}, action), 1);
  EXPECT_EQ(action, &input.Player().Pause());
  // Compares addresses: Player() converts to the very map the asset owns, so changes through
  // either are seen by both.
  EXPECT_EQ(&static_cast<dl::ActionMap&>(input.Player()), input.asset().findMap("Player"));
  input.Dispose();
  EXPECT_THROW(input.Player().Interact(), std::logic_error);
  EXPECT_THROW(input.asset(), std::logic_error);
  input.Dispose();  // twice is harmless
}

// Receivers are told apart by address: the stranger is of the same type as the recorder, yet
// removing it leaves all 15 registrations.
TEST_F(PlayerInputRig, SameReceiverTwiceRegistersOnceAndRemovingAStrangerRemovesNothing) {
  EXPECT_EQ(registrations(input), 15u);
  input.Player().AddCallbacks(&recorder);
  input.Player().AddCallbacks(nullptr);
  EXPECT_EQ(input.callbackReceivers().size(), 1u);
  EXPECT_EQ(registrations(input), 15u);

  Recorder stranger;
  input.Player().RemoveCallbacks(&stranger);
  EXPECT_EQ(registrations(input), 15u);

  // The counts alone would not show what a receiver gets, so a real press follows: two lines, not
  // four. The key stays down, hence no canceled line.
  devices.press("<Keyboard>/e");
  deliver();
  EXPECT_EQ(recorder.lines, (Lines{"Interact:started", "Interact:performed"}));

  input.Player().RemoveCallbacks(&recorder);
  EXPECT_EQ(registrations(input), 0u);
  EXPECT_TRUE(input.callbackReceivers().empty());
}

// Two receivers are attached before the replacement, and the new one is already among them. It has
// to end up registered once, with 15 subscriptions, not dropped with the old ones and not doubled
// to 30.
TEST_F(PlayerInputRig, SetCallbacksReplacesEveryReceiverAndWithNoneLeavesNone) {
  Recorder other;
  input.Player().AddCallbacks(&other);
  input.Player().SetCallbacks(&other);
  EXPECT_EQ(input.callbackReceivers(), (std::vector<PlayerInput::IPlayerActions*>{&other}));
  EXPECT_EQ(registrations(input), 15u);
  input.Player().SetCallbacks(nullptr);
  EXPECT_TRUE(input.callbackReceivers().empty());
  EXPECT_EQ(registrations(input), 0u);
}

TEST_F(PlayerInputRig, KeyboardAndInjectedGamepadDriveTheSameActions) {
  struct Case {
    const char* key;
    const char* button;
    const char* action;
  };
  const Case cases[] = {{"<Keyboard>/f", "<Gamepad>/buttonNorth", "Flashlight"},
                        {"<Keyboard>/e", "<Gamepad>/buttonWest", "Interact"},
                        {"<Keyboard>/space", "<Gamepad>/buttonSouth", "LedgeClimb"},
                        {"<Keyboard>/escape", "<Gamepad>/start", "Pause"}};
  for (const Case& c : cases) {
    for (const char* path : {c.key, c.button}) {
      // Emptied for each path, so the gamepad's lines are not appended to the keyboard's for the
      // same action.
      recorder.lines.clear();
      devices.press(path);
      deliver();
      // The release yields the canceled line and also leaves the action idle, so the next path
      // starts it afresh.
      devices.release(path);
      deliver();
      const std::string a = c.action;
      EXPECT_EQ(recorder.lines, (Lines{a + ":started", a + ":performed", a + ":canceled"})) << path;
    }
  }
  // No movement key is held at this point, so the value can come only from the stick.
  devices.setStick("<Gamepad>/leftStick", {-1, 0});
  deliver();
  EXPECT_EQ(movement(), (dl::Vec2{-1, 0}));
}

// Up is positive y and right is positive x, for keys and D-pad alike.
TEST_F(PlayerInputRig, ArrowKeysAndTheDpadWalkToo) {
  const std::pair<const char*, dl::Vec2> cases[] = {{"<Keyboard>/leftArrow", {-1, 0}},
                                                    {"<Keyboard>/upArrow", {0, 1}},
                                                    {"<Gamepad>/dpad/right", {1, 0}},
                                                    {"<Gamepad>/dpad/down", {0, -1}}};
  for (const auto& [path, expected] : cases) {
    devices.press(path);
    deliver();
    EXPECT_EQ(movement(), expected) << path;
    // Each control is let go and the value checked back at zero, so the next case cannot pass or
    // fail on what the last one left.
    devices.release(path);
    deliver();
    EXPECT_EQ(movement(), (dl::Vec2{0, 0})) << path;
  }
}

// Opposite keys cancel: -1 + 1 = 0 on x. Then a is released while d stays held, and w joins it:
// (1, 1) has length 1.4142, so it is scaled to length 1, or 0.7071 on each axis.
TEST_F(PlayerInputRig, MovementFromOppositeAndDiagonalKeys) {
  devices.press("<Keyboard>/a");
  devices.press("<Keyboard>/d");
  deliver();
  EXPECT_EQ(movement().x, 0);
  devices.release("<Keyboard>/a");
  devices.press("<Keyboard>/w");
  deliver();
  EXPECT_NEAR(movement().length(), 1, 1e-6);
  EXPECT_NEAR(movement().x, 0.7071f, 1e-4);
  EXPECT_NEAR(movement().y, 0.7071f, 1e-4);
}

// Focus is set before the keys go down, so the presses themselves fall under it. It holds back the
// keyboard only.
TEST_F(PlayerInputRig, TypingIntoAFocusedFieldMovesNothingAndSwitchesNoFlashlight) {
  devices.setTextFocus(true);
  for (const char* key : {"<Keyboard>/f", "<Keyboard>/d", "<Keyboard>/e"}) devices.press(key);
  deliver();
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_EQ(movement(), (dl::Vec2{0, 0}));
  // The field still has the focus and f is still down; the two lines come from the gamepad alone.
  devices.press("<Gamepad>/buttonNorth");
  deliver();
  EXPECT_EQ(recorder.lines, (Lines{"Flashlight:started", "Flashlight:performed"}));
}

TEST(PlayerInputInitialState, HeldMovementKeyIsReportedAtOnceAndAHeldButtonIsNot) {
  dl::InputDevices devices;
  devices.press("<Keyboard>/d");
  devices.press("<Keyboard>/f");
  // This frame makes both keys held before PlayerInput exists, so the next frame brings no new
  // press and anything reported comes from the state found at enabling.
  devices.deliverFrame(1, 0);
  PlayerInput input(&devices);
  Recorder recorder;
  input.Player().AddCallbacks(&recorder);
  input.Player().Enable();
  devices.deliverFrame(2, 0);
  // Movement has its initial state check on and Flashlight has it off, as the definition test's
  // table shows, so only Movement speaks up for a key already down.
  EXPECT_EQ(recorder.lines, (Lines{"Movement:started", "Movement:performed"}));
  EXPECT_EQ(input.Player().Movement().value<dl::Vec2>(), (dl::Vec2{1, 0}));
  EXPECT_FALSE(input.Player().Flashlight().active());
}

// Goes through handleEvent with a real SDL event, where the other tests use press(), and so covers
// the translation from SDL key to control path.
TEST(PlayerInputSdl, AKeyPushedThroughSdlsQueueInteracts) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  dl::InputDevices devices;
  PlayerInput input(&devices);
  input.Player().Enable();
  int performed = 0;
  input.Player().Interact().performed.subscribe([&](const dl::ActionContext& c) {
    ++performed;
    // Runs only if the action fires; the count checked at the end makes sure it did.
    EXPECT_EQ(c.binding->path, "<Keyboard>/e");
  });
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_E;
  e.key.keysym.sym = SDLK_e;
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on error.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  // The queue is read until it is empty, since SDL may have put events of its own in it besides
  // the key.
  SDL_Event got;
  while (SDL_PollEvent(&got)) devices.handleEvent(got);
  devices.deliverFrame(1, 0);
  EXPECT_EQ(performed, 1);
  SDL_Quit();
}

}  // namespace
