// The player's remapping (ControlBindings) over the PlayerInput definition, and the glyphs
// and names that show a control.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"
#include "game/InputSystem/ControlBindings.h"
#include "game/InputSystem/ControlGlyphs.h"
#include "game/InputSystem/PlayerInput.h"

using game::ControlBindings;
using Outcome = ControlBindings::Outcome;

namespace {

dl::ControlId key(const char* name) { return *dl::parseControlPath(std::string("<Keyboard>/") + name); }
dl::ControlId pad(const char* name) { return *dl::parseControlPath(std::string("<Gamepad>/") + name); }
// An empty part finds the slot of a one-button action; Movement has a slot for each direction and
// needs a part such as "up".
std::size_t slot(dl::DeviceKind d, const char* action, const char* part = "") {
  return *ControlBindings::find(d, action, part);
}
constexpr auto kKeys = dl::DeviceKind::Keyboard;
constexpr auto kPad = dl::DeviceKind::Gamepad;

// Each test keeps its settings in a temporary directory named after itself, so tests that run side
// by side do not read each other's stored bindings.
struct Remap : ::testing::Test {
  dl::Log log;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("dimlight_remap_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::unique_ptr<dl::SettingsStore> store;
  dl::InputDevices devices;
  int performed = 0;

  Remap() {
    log.setCapture(true);
    log.setSink([](std::string_view) {});
    // Files left by a run that broke off before the destructor would start the test with remapped
    // controls.
    std::filesystem::remove_all(dir);
    store = dl::SettingsStore::open(dir, log);
  }
  ~Remap() override { std::filesystem::remove_all(dir); }

  // A fresh PlayerInput with the stored bindings laid over it, as a level builds it.
  std::unique_ptr<game::PlayerInput> input(const char* countedAction) {
    auto in = std::make_unique<game::PlayerInput>(&devices);
    ControlBindings(*store).applyTo(in->asset());
    in->asset().findAction(countedAction)->performed.subscribe([this](const dl::ActionContext&) { ++performed; });
    in->Player().Enable();
    return in;
  }
  void tap(const std::string& path) {
    // The frame number is static so that it keeps rising over the tests of one process. Press and
    // release are delivered in separate frames, so the action sees the control go down and come
    // up.
    static std::uint64_t frame = 0;
    devices.press(path);
    devices.deliverFrame(++frame, 0);
    devices.release(path);
    devices.deliverFrame(++frame, 0);
  }
};

// Holds the slot table to the input definition: each slot's binding is looked up by id, and the
// ASSERT stops the test before a missing one is dereferenced.
TEST(ControlBindingSlots, EachSlotNamesABindingOfItsActionDeviceAndPartAndDefaultsAreTheDefinitions) {
  game::PlayerInput input;
  for (std::size_t i = 0; i < game::kBindingSlotCount; ++i) {
    const game::BindingSlot& s = ControlBindings::slots()[i];
    const dl::Binding* found = nullptr;
    for (const dl::Binding* b : input.bindings())
      if (b->id == s.bindingId) found = b;
    ASSERT_NE(found, nullptr) << s.label;
    EXPECT_EQ(found->action, s.action) << s.label;
    EXPECT_EQ(found->name, s.part.empty() ? "" : s.part) << s.label;
    EXPECT_TRUE(found->inGroup(s.device == kKeys ? "Keyboard" : "Gamepad")) << s.label;
    EXPECT_EQ(ControlBindings::defaultControl(i), *found->control) << s.label;
  }
  EXPECT_EQ(ControlBindings::defaultControl(slot(kPad, "Movement", "left")), pad("dpad/left"));
}

TEST_F(Remap, AChoiceSurvivesARestartAndDrivesTheActionInPlay) {
  EXPECT_EQ(ControlBindings(*store).assign(slot(kKeys, "Interact"), key("q")).kind, Outcome::Assigned);
  EXPECT_EQ(ControlBindings(*store).assign(slot(kPad, "Interact"), pad("rightShoulder")).kind, Outcome::Assigned);
  // The right side runs first, so the new store opens on the same directory while the old one
  // still exists; the old one is released afterwards.
  store = dl::SettingsStore::open(dir, log);  // the next run
  EXPECT_EQ(ControlBindings(*store).control(slot(kKeys, "Interact")), key("q"));
  auto in = input("Interact");
  // The old defaults must fall silent, because an override replaces the control instead of adding
  // a second one.
  tap("<Keyboard>/e");
  tap("<Gamepad>/buttonWest");
  EXPECT_EQ(performed, 0);
  tap("<Keyboard>/q");
  tap("<Gamepad>/rightShoulder");
  EXPECT_EQ(performed, 2);
}

TEST_F(Remap, AControlAnotherActionHoldsIsSwappedOntoThatAction) {
  ControlBindings b(*store);
  // Interact starts on E and Flashlight on F. Taking F for Interact hands E to Flashlight, so
  // neither action is left without a key, and other names the slot that changed in return.
  const Outcome o = b.assign(slot(kKeys, "Interact"), key("f"));
  EXPECT_EQ(o.kind, Outcome::Swapped);
  EXPECT_EQ(o.other, slot(kKeys, "Flashlight"));
  EXPECT_EQ(b.control(slot(kKeys, "Interact")), key("f"));
  EXPECT_EQ(b.control(slot(kKeys, "Flashlight")), key("e"));
  // Walking directions swap like the rest; the pad's slots are apart from the keyboard's.
  EXPECT_EQ(b.assign(slot(kKeys, "Movement", "up"), key("s")).kind, Outcome::Swapped);
  EXPECT_EQ(b.control(slot(kKeys, "Movement", "down")), key("w"));
  EXPECT_EQ(b.assign(slot(kPad, "Flashlight"), pad("buttonWest")).kind, Outcome::Swapped);
  EXPECT_EQ(b.control(slot(kPad, "Interact")), pad("buttonNorth"));
  EXPECT_EQ(b.control(slot(kKeys, "Interact")), key("f"));

  auto in = input("Flashlight");
  tap("<Keyboard>/f");
  EXPECT_EQ(performed, 0);
  tap("<Keyboard>/e");
  tap("<Gamepad>/buttonWest");
  EXPECT_EQ(performed, 2);
}

TEST_F(Remap, ControlsThatAlwaysWalkOrCancelOrBelongToTheOtherDeviceAreRefused) {
  ControlBindings b(*store);
  struct Case {
    std::size_t slot;
    dl::ControlId control;
  };
  // Four of the six are reserved controls offered to their own device: the up arrow, Escape, the
  // left stick and select. The other two cross devices, a pad button for a keyboard slot and P for
  // a pad slot.
  const Case refused[] = {
      {slot(kKeys, "Interact"), key("upArrow")},     {slot(kKeys, "Interact"), key("escape")},
      {slot(kKeys, "Interact"), pad("buttonSouth")}, {slot(kPad, "Interact"), pad("leftStick")},
      {slot(kPad, "Interact"), pad("select")},       {slot(kPad, "Pause"), key("p")},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(b.assign(c.slot, c.control).kind, Outcome::Refused) << dl::controlPath(c.control);
    EXPECT_TRUE(b.isDefault(c.slot));
  }
}

TEST_F(Remap, ResetPutsEverySlotBackAndTheActionsFollow) {
  ControlBindings b(*store);
  b.assign(slot(kKeys, "Interact"), key("f"));
  b.assign(slot(kPad, "Pause"), pad("select") /* refused */);
  b.assign(slot(kPad, "Pause"), pad("leftTrigger"));
  auto in = input("Interact");
  // b knows only the store, so the actions built just above still carry F until applyTo runs
  // again. That second pass has to clear overrides; merely skipping the slots that are on their
  // default would keep the old ones in force.
  b.resetAll();
  for (std::size_t i = 0; i < game::kBindingSlotCount; ++i) EXPECT_TRUE(b.isDefault(i)) << i;
  b.applyTo(in->asset());
  tap("<Keyboard>/e");
  EXPECT_EQ(performed, 1);
  // This asks more than the tap did: an override that spelled out the default control would still
  // answer to E but fail here.
  for (const dl::Binding* binding : in->bindings()) EXPECT_TRUE(binding->overridePath.empty()) << binding->id;
}

TEST_F(Remap, StoredValuesThatNameNoUsableControlLeaveTheDefault) {
  // 9999 and -7 name no control, while LeftStick is a real one that assign refuses. A range check
  // alone would let the stick through, so reading a stored value needs the same rule as assigning
  // one.
  store->setInt("Binding Keyboard Interact", 9999);
  store->setInt("Binding Gamepad Interact", static_cast<int>(dl::GamepadControl::LeftStick));
  store->setInt("Binding Gamepad Pause", -7);
  ControlBindings b(*store);
  EXPECT_EQ(b.control(slot(kKeys, "Interact")), key("e"));
  EXPECT_EQ(b.control(slot(kPad, "Interact")), pad("buttonWest"));
  EXPECT_EQ(b.control(slot(kPad, "Pause")), pad("start"));
}

TEST(ControlGlyphs, NamesAndPicturesFollowThePadsFamily) {
  using F = dl::GamepadFamily;
  struct Case {
    dl::ControlId control;
    F family;
    const char* name;
    const char* sprite;
  };
  // Pad buttons are identified by position, so buttonSouth reads A, Cross or B by family, while a
  // key's picture carries no family. The slash in dpad/up becomes an underscore in the file name.
  // Key code 100 has no name and falls back to its number and the blank cap.
  const Case cases[] = {
      {key("e"), F::Xbox, "E", "sprites/ui/glyphs/key_e.json"},
      {key("space"), F::Generic, "Space", "sprites/ui/glyphs/key_space.json"},
      {key("leftBracket"), F::Generic, "[", "sprites/ui/glyphs/key_leftBracket.json"},
      {{kKeys, 100}, F::Generic, "Key 100", "sprites/ui/glyphs/key_blank.json"},
      {pad("buttonSouth"), F::Xbox, "A", "sprites/ui/glyphs/xbox_buttonSouth.json"},
      {pad("buttonSouth"), F::PlayStation, "Cross", "sprites/ui/glyphs/playstation_buttonSouth.json"},
      {pad("buttonSouth"), F::Nintendo, "B", "sprites/ui/glyphs/nintendo_buttonSouth.json"},
      {pad("buttonWest"), F::Generic, "West", "sprites/ui/glyphs/generic_buttonWest.json"},
      {pad("dpad/up"), F::PlayStation, "D-pad Up", "sprites/ui/glyphs/playstation_dpad_up.json"},
      {pad("leftTrigger"), F::Nintendo, "ZL", "sprites/ui/glyphs/nintendo_leftTrigger.json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::controlName(c.control, c.family), c.name) << c.sprite;
    EXPECT_EQ(game::glyphSprite(c.control, c.family), c.sprite);
  }
}

TEST(ControlGlyphs, EveryKeyWithANameAndEveryPadControlOfEveryFamilyHasItsPicture) {
  const std::filesystem::path content = DIMLIGHT_CONTENT_DIR;
  std::vector<dl::ControlId> controls;
  // A key without a name has the word scancode in its path, which narrows the 512 codes to the
  // named keys. Code 100, added below, brings in the blank picture.
  for (int code = 0; code < 512; ++code)
    if (dl::controlPath({kKeys, code}).find("scancode") == std::string::npos) controls.push_back({kKeys, code});
  for (int code = 0; code < dl::kGamepadControlCount; ++code) controls.push_back({kPad, code});
  controls.push_back({kKeys, 100});  // the plain cap
  for (const auto family : {dl::GamepadFamily::Generic, dl::GamepadFamily::Xbox, dl::GamepadFamily::PlayStation,
                            dl::GamepadFamily::Nintendo})
    for (const dl::ControlId c : controls)
      EXPECT_TRUE(std::filesystem::exists(content / game::glyphSprite(c, family))) << game::glyphSprite(c, family);
}

TEST(ControlGlyphs, APromptShowsTheActionsFirstControlOfTheDeviceThroughTheRemap) {
  game::PlayerInput input;
  const auto& set = input.asset();
  EXPECT_EQ(game::promptControl(set, "Interact", kKeys), key("e"));
  EXPECT_EQ(game::promptControl(set, "Interact", kPad), pad("buttonWest"));
  EXPECT_EQ(game::promptControl(set, "Movement", kKeys, "left"), key("a"));  // WASD before the arrows
  // The stick is one binding for the whole of Movement, so it needs no part. The keyboard has
  // separate directions, and asking without a part gives nullopt, as an unknown action does.
  EXPECT_EQ(game::promptControl(set, "Movement", kPad), pad("leftStick"));
  EXPECT_EQ(game::promptControl(set, "Movement", kKeys), std::nullopt);
  EXPECT_EQ(game::promptControl(set, "NoSuchAction", kKeys), std::nullopt);
  dl::BindingMask interact;
  interact.id = std::string(ControlBindings::slots()[slot(kKeys, "Interact")].bindingId);
  input.asset().applyBindingOverride(interact, "<Keyboard>/g");
  EXPECT_EQ(game::promptControl(set, "Interact", kKeys), key("g"));
}

}  // namespace
