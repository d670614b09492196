/*
 * Builds the table of controls once, redraws it from the stored bindings while the page is active,
 * and runs the capture of a new control. A click on a cell reaches StartCapture, after which
 * onFrame passes each frame's presses to takePress until one is assigned or cancels. The capturing
 * field is the state between them: -1 means idle, and only then does a back press close the page.
 * The player's actions are off during a capture, so each way out of it has to pass through
 * finishCapture, which turns them on again.
 */
#include "game/Scripts/UI/ControlsMenu.h"

#include <SDL2/SDL_scancode.h>

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/ui_rect.h"
#include "game/InputSystem/ControlGlyphs.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {
namespace {

constexpr dl::Color kTextColor{0.85f, 0.83f, 0.78f, 1};
constexpr dl::Color kAskingColor{0.95f, 0.78f, 0.45f, 1};
// The slots hold all keyboard controls first and then the gamepad controls in the same order, so
// half of them is the number of rows.
constexpr std::size_t kRows = kBindingSlotCount / 2;
constexpr float kKeyboardColumn = -60, kPadColumn = 400, kLabelColumn = -560;

bool isPress(const dl::InputDevices& devices, dl::DeviceKind kind, int code) {
  for (const auto& p : devices.pressedThisFrame())
    if (p.control.device == kind && p.control.code == code) return true;
  return false;
}

bool backPressed(const dl::InputDevices& devices) {
  return isPress(devices, dl::DeviceKind::Keyboard, SDL_SCANCODE_ESCAPE) ||
         isPress(devices, dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::ButtonEast));
}

const char* familyWord(dl::GamepadFamily family) {
  switch (family) {
    case dl::GamepadFamily::Xbox:
      return "Gamepad (Xbox)";
    case dl::GamepadFamily::PlayStation:
      return "Gamepad (PlayStation)";
    case dl::GamepadFamily::Nintendo:
      return "Gamepad (Nintendo)";
    case dl::GamepadFamily::Generic:
      break;
  }
  return "Gamepad";
}

}  // namespace

void ControlsMenu::describe(dl::TypeBuilder<ControlsMenu>& t) {
  t.field("previousMenu", &ControlsMenu::previousMenu);
  t.field("buttonSprite", &ControlsMenu::buttonSprite);
  t.field("capturing", &ControlsMenu::capturing);
  t.field("notice", &ControlsMenu::notice);
  t.method("OpenControls", &ControlsMenu::OpenControls);
  t.method("CloseControls", &ControlsMenu::CloseControls);
  t.method("ResetToDefaults", &ControlsMenu::ResetToDefaults);
}

ControlBindings ControlsMenu::bindings() const { return ControlBindings(dl::settingsStore(context())); }

void ControlsMenu::onCreate() { build(); }

void ControlsMenu::onEnable() {
  // Stored as the frame number plus one, which keeps 0 free for "not yet". Opened in frame 120,
  // this holds 121 and onFrame ignores back presses during frame 120; from frame 121 the
  // comparison no longer matches.
  _opened = clock().frameCount() + 1;
  if (_built) refresh();
}

void ControlsMenu::onDisable() {
  // Ends a pending capture however the page goes away, since the player's actions would otherwise
  // stay off.
  if (capturing >= 0) CancelCapture();
  // The whole menu closed around the page (the pause menu resumed the game): the page
  // must not be what shows the next time the menu opens.
  if (object().activeSelf() && previousMenu) {
    // Reached only while the object's own active flag is still set, meaning that something above
    // it was switched off. CloseControls clears that flag itself, and the panel it has just shown
    // must stay.
    previousMenu->setActive(false);
    object().setActive(false);
  }
}

void ControlsMenu::OpenControls() {
  // Does nothing when onCreate has already built the table; otherwise the cells are made before
  // the page shows.
  build();
  notice.clear();
  if (previousMenu) previousMenu->setActive(false);
  object().setActive(true);
}

void ControlsMenu::CloseControls() {
  // Cancelled while the page is still active, so the player's actions are back before the previous
  // panel shows.
  if (capturing >= 0) CancelCapture();
  if (previousMenu) previousMenu->setActive(true);
  object().setActive(false);
}

void ControlsMenu::ResetToDefaults() {
  // The "Nothing changed." that this leaves in notice is replaced below.
  if (capturing >= 0) CancelCapture();
  bindings().resetAll();
  applyToPlayer();
  notice = "Every control is back on its default.";
  refresh();
}

// Puts the page into the asking state for one slot. Called again for another slot during a
// capture, it simply moves the question there.
void ControlsMenu::StartCapture(int slot) {
  if (slot < 0 || slot >= static_cast<int>(kBindingSlotCount)) return;
  // The Enter or south-button press that just answered a question also reaches the UI,
  // which would click the cell again and ask once more.
  if (_captureEnded == clock().frameCount() + 1) return;
  const BindingSlot& s = ControlBindings::slots()[static_cast<std::size_t>(slot)];
  capturing = slot;
  // The cancel button is named as the pad in use labels it, so the prompt matches what the player
  // sees on the pad.
  const dl::ControlId select{dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::Select)};
  notice = s.device == dl::DeviceKind::Keyboard
               ? "Press a key for " + std::string(s.label) + ". Escape cancels."
               : "Press a button for " + std::string(s.label) + ". " + controlName(select, shownFamily()) + " cancels.";
  setPlayerActions(false);
  refresh();
}

void ControlsMenu::CancelCapture() {
  // Without a capture the notice is left alone, so the message about the last change survives.
  if (capturing < 0) return;
  finishCapture();
  notice = "Nothing changed.";
  if (_built) refresh();
}

// The common end of a capture, whether a control was taken or not. It leaves notice to the caller
// and marks the current frame so that StartCapture ignores a click caused by the same press.
void ControlsMenu::finishCapture() {
  capturing = -1;
  _captureEnded = clock().frameCount() + 1;
  setPlayerActions(true);
}

void ControlsMenu::onFrame() {
  if (!_built) return;
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  // The two branches exclude each other, so the Escape that cancels a capture does not also close
  // the page in the same frame.
  if (capturing >= 0)
    takePress();
  else if (devices && backPressed(*devices) && _opened != clock().frameCount() + 1) {
    CloseControls();
    return;
  }
  // Redrawn each frame, because the pad family can change without any change to the bindings.
  refresh();
}

// Tries this frame's presses in order until one cancels or is accepted. With none of either kind
// the capture stays open for the next frame.
void ControlsMenu::takePress() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return;
  const auto slot = static_cast<std::size_t>(capturing);
  const BindingSlot& s = ControlBindings::slots()[slot];
  const dl::GamepadFamily family = shownFamily();
  for (const auto& press : devices->pressedThisFrame()) {
    const dl::ControlId c = press.control;
    // Tested before the device is compared, so Escape also cancels a question about a pad button
    // and Select one about a key. It also means that neither can be assigned from this page.
    if ((c.device == dl::DeviceKind::Keyboard && c.code == SDL_SCANCODE_ESCAPE) ||
        (c.device == dl::DeviceKind::Gamepad && c.code == static_cast<int>(dl::GamepadControl::Select))) {
      CancelCapture();
      return;
    }
    if (c.device != s.device) continue;
    ControlBindings b = bindings();
    // Read before assign overwrites it, because the message about a swap names the control that
    // was given up.
    const dl::ControlId before = b.control(slot);
    const ControlBindings::Outcome outcome = b.assign(slot, c);
    const std::string name = controlName(c, family);
    if (outcome.kind == ControlBindings::Outcome::Refused) {
      notice = name + " always walks and moves through the menus; choose another.";
      // A refused control does not end the capture: the notice explains it and the next press is
      // tried.
      continue;
    }
    if (outcome.kind == ControlBindings::Outcome::Swapped) {
      const BindingSlot& other = ControlBindings::slots()[outcome.other];
      // If the asked slot had E and the player presses F, held by another action, the line says
      // that F was on that action, which now takes E.
      notice = name + " was on " + std::string(other.label) + ", which now takes " + controlName(before, family) + ".";
    } else {
      notice = std::string(s.label) + ": " + name + ".";
    }
    finishCapture();
    applyToPlayer();
    return;
  }
}

void ControlsMenu::applyToPlayer() {
  // Without a player in the scene, as in a main menu, there is nothing to update, and the stored
  // bindings are all that changes.
  if (!scene()) return;
  if (dl::SceneObject* player = scene()->findWithTag("Player"))
    if (auto* manager = player->find<PlayerInputManager>()) manager->applyBindings();
}

// Switches the player's whole action group, so a key pressed as an answer does not also act in the
// game. Does nothing in a scene without a player.
void ControlsMenu::setPlayerActions(bool on) {
  if (!scene()) return;
  dl::SceneObject* player = scene()->findWithTag("Player");
  auto* manager = player ? player->find<PlayerInputManager>() : nullptr;
  if (!manager || !manager->playerInput) return;
  if (on)
    manager->playerInput->Player().Enable();
  else
    manager->playerInput->Player().Disable();
}

dl::GamepadFamily ControlsMenu::shownFamily() const {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return dl::GamepadFamily::Generic;
  const dl::DeviceRef last = devices->lastUsedDevice();
  if (last.kind == dl::DeviceKind::Gamepad) return devices->gamepadFamily(last.id);
  // With the keyboard used last, the first connected pad decides, so the gamepad column still
  // shows the symbols of a pad that is plugged in.
  for (int id : devices->gamepads()) return devices->gamepadFamily(id);
  return dl::GamepadFamily::Generic;
}

// Brings the cells, the gamepad header and the notice in line with the bindings and the capturing
// slot. Safe to repeat, as it keeps no state of its own.
void ControlsMenu::refresh() {
  const ControlBindings b = bindings();
  const dl::GamepadFamily family = shownFamily();
  for (std::size_t i = 0; i < kBindingSlotCount; ++i) {
    Cell& cell = _cells[i];
    if (!cell.glyph || !cell.name) continue;
    const dl::ControlId c = b.control(i);
    const std::string path = glyphSprite(c, family);
    // The sprite is fetched again only when its path changes, since this runs every frame.
    if (cell.glyph->sprite.path != path) cell.glyph->sprite = context().assets.get<dl::Sprite>(path);
    const bool asking = capturing == static_cast<int>(i);
    const std::string text =
        asking ? (ControlBindings::slots()[i].device == dl::DeviceKind::Keyboard ? "Press a key" : "Press a button")
               : controlName(c, family);
    if (cell.name->text != text) cell.name->text = text;
    cell.name->color = asking ? kAskingColor : kTextColor;
    // The old glyph is dimmed, not hidden, while its slot waits for a press.
    cell.glyph->color.a = asking ? 0.3f : 1.0f;
  }
  if (_padHeader) _padHeader->text = familyWord(family);
  if (_noticeText && _noticeText->text != notice) _noticeText->text = notice;
}

dl::SceneObject& ControlsMenu::addText(const char* name, dl::SceneObject& parent, dl::Vec2 at, dl::Vec2 size,
                                       const std::string& text, float fontSize, dl::TextAlign align) {
  dl::SceneObject& o = scene()->create(name, &parent);
  auto& rect = o.add<dl::UiRect>();
  rect.anchoredPosition = at;
  rect.size = size;
  auto& t = o.add<dl::UiText>();
  t.text = text;
  t.fontSize = fontSize;
  t.align = align;
  t.color = kTextColor;
  return o;
}

dl::UiButton& ControlsMenu::addButton(const char* name, dl::SceneObject& parent, dl::Vec2 at, dl::Vec2 size) {
  dl::SceneObject& o = scene()->create(name, &parent);
  auto& rect = o.add<dl::UiRect>();
  rect.anchoredPosition = at;
  rect.size = size;
  auto& button = o.add<dl::UiButton>();
  button.sprite = buttonSprite;
  button.normalColor = {0.55f, 0.55f, 0.58f, 1};
  button.hoverColor = {0.95f, 0.9f, 0.8f, 1};
  button.pressedColor = {0.4f, 0.4f, 0.42f, 1};
  return button;
}

void ControlsMenu::build() {
  // Both onCreate and OpenControls call this, and the flag keeps a second call from adding a
  // second table. Without a scene the flag stays clear, so a later call can still build.
  if (_built || !scene()) return;
  _built = true;
  dl::SceneObject& root = object();

  dl::SceneObject& backdrop = scene()->create("Backdrop", &root);
  backdrop.add<dl::UiRect>().size = {1800, 960};
  auto& shade = backdrop.add<dl::UiImage>();
  shade.color = {0.04f, 0.04f, 0.05f, 0.92f};
  // Takes the clicks that miss the buttons, so they do not reach what lies behind the page.
  shade.catchesPointer = true;

  addText("Title", root, {0, 420}, {800, 90}, "Controls", 64, dl::TextAlign::Center).find<dl::UiText>()->font =
      "EB Garamond";
  addText("Action Header", root, {kLabelColumn, 330}, {420, 50}, "Action", 28, dl::TextAlign::Left);
  addText("Keyboard Header", root, {kKeyboardColumn, 330}, {380, 50}, "Keyboard", 28, dl::TextAlign::Center);
  _padHeader = addText("Gamepad Header", root, {kPadColumn, 330}, {380, 50}, "Gamepad", 28, dl::TextAlign::Center)
                   .find<dl::UiText>();

  const auto& slots = ControlBindings::slots();
  for (std::size_t row = 0; row < kRows; ++row) {
    // Rows go down in steps of 72 from 255: row 1 is at 183 and row 7 at -249, which is still
    // above the notice at -330.
    const float y = 255 - static_cast<float>(row) * 72;
    addText("Label", root, {kLabelColumn, y}, {420, 60}, std::string(slots[row].label), 28, dl::TextAlign::Left);
    for (std::size_t column = 0; column < 2; ++column) {
      // With 8 rows, row 2 gives slot 2 in the keyboard column and slot 10 in the gamepad column.
      // The label above can use the row alone because both slots belong to the same action.
      const std::size_t slot = row + column * kRows;
      dl::UiButton& button = addButton(column == 0 ? "Keyboard Control" : "Gamepad Control", root,
                                       {column == 0 ? kKeyboardColumn : kPadColumn, y}, {380, 62});
      // The slot is captured by value, since the loop variable is gone when the click comes.
      button.OnClick.subscribe(
          *this, [this, slot](dl::Component*, const dl::EmptyArgs&) { StartCapture(static_cast<int>(slot)); });
      dl::SceneObject& glyph = scene()->create("Glyph", &button.object());
      auto& glyphRect = glyph.add<dl::UiRect>();
      glyphRect.anchoredPosition = {-140, 0};
      glyphRect.size = {76, 46};
      auto& image = glyph.add<dl::UiImage>();
      image.preserveAspect = true;
      // The picture lies on top of the button and must let clicks through to it.
      image.catchesPointer = false;
      _cells[slot].glyph = dl::Handle<dl::UiImage>(&image);
      // Left empty here; the refresh at the end fills in the names and glyphs.
      _cells[slot].name =
          addText("Name", button.object(), {50, 0}, {250, 56}, "", 26, dl::TextAlign::Left).find<dl::UiText>();
    }
  }

  _noticeText = addText("Notice", root, {0, -330}, {1500, 50}, "", 26, dl::TextAlign::Center).find<dl::UiText>();
  dl::UiButton& reset = addButton("Reset", root, {-110, -400}, {340, 60});
  reset.OnClick.subscribe(*this, [this](dl::Component*, const dl::EmptyArgs&) { ResetToDefaults(); });
  addText("Label", reset.object(), {0, 0}, {340, 60}, "Reset to defaults", 28, dl::TextAlign::Center);
  dl::UiButton& back = addButton("Back", root, {250, -400}, {300, 60});
  back.OnClick.subscribe(*this, [this](dl::Component*, const dl::EmptyArgs&) { CloseControls(); });
  addText("Label", back.object(), {0, 0}, {300, 60}, "Back", 30, dl::TextAlign::Center);
  refresh();
}

}  // namespace game
