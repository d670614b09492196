/*
 * Translates a control into what the player sees: a sprite path, a readable name, or the control
 * to show for an action's prompt. Sprite paths and many key names are derived from the control's
 * binding path, while pad names and the special keys come from tables. A prompt first picks a
 * control with promptControl, and the result can then go to glyphSprite and controlName together
 * with the pad's family. Nothing here keeps state or checks that a sprite file exists.
 */
#include "game/InputSystem/ControlGlyphs.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <utility>

#include "engine/input/action_set.h"

namespace game {
namespace {

using dl::GamepadControl;
using dl::GamepadFamily;

constexpr std::string_view kGlyphFolder = "sprites/ui/glyphs/";

// The part of a control's path after "<Keyboard>/" or "<Gamepad>/", with the d-pad's
// slash made file-name safe ("dpad_up").
std::string stemOf(dl::ControlId control) {
  std::string path = dl::controlPath(control);
  // Drops everything up to the first slash, so "<Gamepad>/dpad/up" becomes "dpad/up" and then
  // "dpad_up". A path without a slash stays whole, since npos + 1 wraps to 0.
  path.erase(0, path.find('/') + 1);
  for (char& c : path)
    if (c == '/') c = '_';
  return path;
}

// These words are part of the sprite file names, so changing one means renaming the files. Any
// value that matches no case also ends as "generic".
std::string_view familyStem(GamepadFamily family) {
  switch (family) {
    case GamepadFamily::Xbox:
      return "xbox";
    case GamepadFamily::PlayStation:
      return "playstation";
    case GamepadFamily::Nintendo:
      return "nintendo";
    case GamepadFamily::Generic:
      break;
  }
  return "generic";
}

// Per pad control, in GamepadControl order: generic, Xbox, PlayStation, Nintendo.
using Names = std::array<const char*, 4>;
// Rows are indexed directly by the control's code. A new GamepadControl needs its row at the same
// position; a row missing at the end would leave null names.
constexpr std::array<Names, dl::kGamepadControlCount> kPadNames = {{
    {"South", "A", "Cross", "B"},
    {"East", "B", "Circle", "A"},
    {"West", "X", "Square", "Y"},
    {"North", "Y", "Triangle", "X"},
    {"Start", "Menu", "Options", "+"},
    {"Select", "View", "Share", "-"},
    {"Left Shoulder", "LB", "L1", "L"},
    {"Right Shoulder", "RB", "R1", "R"},
    {"Left Stick Press", "LS", "L3", "Left Stick Press"},
    {"Right Stick Press", "RS", "R3", "Right Stick Press"},
    {"D-pad Up", "D-pad Up", "D-pad Up", "D-pad Up"},
    {"D-pad Down", "D-pad Down", "D-pad Down", "D-pad Down"},
    {"D-pad Left", "D-pad Left", "D-pad Left", "D-pad Left"},
    {"D-pad Right", "D-pad Right", "D-pad Right", "D-pad Right"},
    {"Left Trigger", "LT", "L2", "ZL"},
    {"Right Trigger", "RT", "R2", "ZR"},
    {"Left Stick", "Left Stick", "Left Stick", "Left Stick"},
    {"Right Stick", "Right Stick", "Right Stick", "Right Stick"},
}};

// Keys whose path stem would not read well as a name. Letters, digits, function keys and
// punctuation are left out because controlName works them out from the stem.
constexpr std::pair<SDL_Scancode, const char*> kKeyNames[] = {
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_ESCAPE, "Esc"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "Page Up"},
    {SDL_SCANCODE_PAGEDOWN, "Page Down"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_LSHIFT, "Left Shift"},
    {SDL_SCANCODE_RSHIFT, "Right Shift"},
    {SDL_SCANCODE_LCTRL, "Left Ctrl"},
    {SDL_SCANCODE_RCTRL, "Right Ctrl"},
    {SDL_SCANCODE_LALT, "Left Alt"},
    {SDL_SCANCODE_RALT, "Right Alt"},
    {SDL_SCANCODE_CAPSLOCK, "Caps Lock"},
    {SDL_SCANCODE_KP_ENTER, "Keypad Enter"},
};

// The enum's value is the column in kPadNames, so the order of GamepadFamily and the order of the
// names in each row must change together.
std::size_t familyIndex(GamepadFamily family) { return static_cast<std::size_t>(family); }

}  // namespace

// The family matters only for pads: d-pad up on an Xbox pad gives
// "sprites/ui/glyphs/xbox_dpad_up.json".
std::string glyphSprite(dl::ControlId control, GamepadFamily family) {
  std::string out(kGlyphFolder);
  if (control.device == dl::DeviceKind::Keyboard) {
    const std::string stem = stemOf(control);
    // A stem beginning with "scancode" carries only a number, so it gets the plain cap instead of
    // a file of its own.
    out += stem.starts_with("scancode") ? std::string("key_blank") : "key_" + stem;
  } else {
    out += familyStem(family);
    out += '_';
    out += stemOf(control);
  }
  return out + ".json";
}

std::string controlName(dl::ControlId control, GamepadFamily family) {
  if (control.device == dl::DeviceKind::Gamepad) {
    // The code indexes the table on the next line, so one outside it must be turned away first.
    if (control.code < 0 || control.code >= dl::kGamepadControlCount) return "?";
    return kPadNames[static_cast<std::size_t>(control.code)][familyIndex(family)];
  }
  // The table goes before the stem rules, so a key listed there always shows its listed name.
  for (const auto& [code, name] : kKeyNames)
    if (code == control.code) return name;
  const std::string stem = stemOf(control);
  // A letter or digit is its own stem: "e" gives "E" and "1" stays "1". The cast to unsigned char
  // is needed because toupper is undefined for negative values.
  if (stem.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0]))));
  // Function keys: "f5" gives "F5" and "f12" gives "F12". The letter F has already returned above
  // as a single character.
  if (stem.size() <= 3 && stem[0] == 'f') return "F" + stem.substr(1);
  // Punctuation keys show the mark they carry on a US layout.
  const char* marks[][2] = {{"backquote", "`"},    {"minus", "-"},      {"equals", "="},    {"leftBracket", "["},
                            {"rightBracket", "]"}, {"backslash", "\\"}, {"semicolon", ";"}, {"quote", "'"},
                            {"comma", ","},        {"period", "."},     {"slash", "/"}};
  for (const auto& [name, mark] : marks)
    if (stem == name) return mark;
  // Last resort for a key no rule covers, so the player still sees something that tells it from
  // other keys.
  return "Key " + std::to_string(control.code);
}

// With the default bindings, Movement "up" gives W for the keyboard and d-pad up for the gamepad.
// With no part, Movement gives the left stick for the gamepad but nothing for the keyboard, where
// it is bound only through composites.
std::optional<dl::ControlId> promptControl(const dl::ActionSet& set, std::string_view action, dl::DeviceKind device,
                                           std::string_view part) {
  const dl::Action* a = set.findAction(action);
  if (!a) return std::nullopt;
  // Bindings come in definition order, so the first composite for the device wins (WASD
  // before the arrow keys).
  for (const dl::Binding* b : a->bindings()) {
    // A composite's own entry only groups the parts that follow it and names no device control, so
    // it can't be shown.
    if (b->isComposite || !b->control || b->control->device != device) continue;
    // Without a part, only standalone bindings qualify; with one, only composite parts of exactly
    // that name do.
    if (part.empty() ? b->isPartOfComposite : (!b->isPartOfComposite || b->name != part)) continue;
    return b->control;
  }
  return std::nullopt;
}

}  // namespace game
