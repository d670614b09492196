// ControlsMenu: the controls page, opened from the settings panel in the main menu and
// in the pause menu. It lists every action the player can move to other keys or
// buttons (walking in four directions, interact, flashlight, ledge climb, pause), each
// with its keyboard and its gamepad control drawn as the prompts draw them, the pad's
// buttons in the family of the pad in use. Menu navigation (arrows, d-pad, Enter, the
// pad's south button) is fixed and not listed.
//
// Clicking a control asks for a new one: the next key (for a keyboard control) or pad
// button (for a gamepad control) takes its place; Escape, or the pad's Select (View, Share,
// -), cancels.
// A control that another action holds is swapped onto that action, and the line below
// the table says so. "Reset to defaults" puts every control back. Every change is
// stored at once and reaches the player's actions in the level at once. While it waits
// for a press, the player's actions hear nothing (Escape must not also pause or resume).
// Escape or the east button, when nothing is being asked, goes back to the settings.
//
// The table is built from code under this object, which level data gives a rect and a
// group; `previousMenu` is the panel it returns to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/InputSystem/ControlBindings.h"

namespace game {

class ControlsMenu : public dl::Behaviour {
 public:
  dl::Handle<dl::SceneObject> previousMenu;
  dl::AssetRef<dl::Sprite> buttonSprite;
  // The slot waiting for a press (its index among ControlBindings::slots()), or -1.
  int capturing = -1;
  // The line under the table: what is asked, or what the last change did.
  std::string notice;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void OpenControls();
  void CloseControls();
  void ResetToDefaults();
  // Asks for a new control for a slot (what clicking its cell does).
  void StartCapture(int slot);
  void CancelCapture();

  static void describe(dl::TypeBuilder<ControlsMenu>& t);

 private:
  struct Cell {
    dl::Handle<dl::UiImage> glyph;
    dl::Handle<dl::UiText> name;
  };
  void build();
  dl::SceneObject& addText(const char* name, dl::SceneObject& parent, dl::Vec2 at, dl::Vec2 size,
                           const std::string& text, float fontSize, dl::TextAlign align);
  dl::UiButton& addButton(const char* name, dl::SceneObject& parent, dl::Vec2 at, dl::Vec2 size);
  void takePress();
  void finishCapture();
  void refresh();
  void applyToPlayer();
  void setPlayerActions(bool on);
  ControlBindings bindings() const;
  dl::GamepadFamily shownFamily() const;

  bool _built = false;
  std::array<Cell, kBindingSlotCount> _cells;
  dl::Handle<dl::UiText> _noticeText, _padHeader;
  // Frames (counted from 1) when a capture ended and when the page opened: the press that
  // ended a capture must not click the cell again, the one that opened the page not close it.
  std::uint64_t _captureEnded = 0, _opened = 0;
};

}  // namespace game
