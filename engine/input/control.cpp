/*
 * Translates between control paths such as "<Keyboard>/e" and ControlId values, in both
 * directions. parseControlPath splits a path into device and control and looks the control up, for
 * keys through keyByName; controlPath walks the same tables the other way. Because both share the
 * tables, a path written for a known control parses back to the same control, while the spelling
 * may change to the usual one.
 */
#include "engine/input/control.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <utility>

namespace dl {
namespace {

// One row serves both directions: the name is matched without regard to case when parsing and
// written exactly as spelled here.
struct NamedKey {
  const char* name;
  SDL_Scancode code;
};

// Keys by their US-layout names. Letters and digits are filled in by code below.
constexpr NamedKey kNamedKeys[] = {
    {"space", SDL_SCANCODE_SPACE},
    {"enter", SDL_SCANCODE_RETURN},
    {"escape", SDL_SCANCODE_ESCAPE},
    {"tab", SDL_SCANCODE_TAB},
    {"backspace", SDL_SCANCODE_BACKSPACE},
    {"delete", SDL_SCANCODE_DELETE},
    {"insert", SDL_SCANCODE_INSERT},
    {"home", SDL_SCANCODE_HOME},
    {"end", SDL_SCANCODE_END},
    {"pageUp", SDL_SCANCODE_PAGEUP},
    {"pageDown", SDL_SCANCODE_PAGEDOWN},
    {"upArrow", SDL_SCANCODE_UP},
    {"downArrow", SDL_SCANCODE_DOWN},
    {"leftArrow", SDL_SCANCODE_LEFT},
    {"rightArrow", SDL_SCANCODE_RIGHT},
    {"leftShift", SDL_SCANCODE_LSHIFT},
    {"rightShift", SDL_SCANCODE_RSHIFT},
    {"leftCtrl", SDL_SCANCODE_LCTRL},
    {"rightCtrl", SDL_SCANCODE_RCTRL},
    {"leftAlt", SDL_SCANCODE_LALT},
    {"rightAlt", SDL_SCANCODE_RALT},
    {"capsLock", SDL_SCANCODE_CAPSLOCK},
    {"backquote", SDL_SCANCODE_GRAVE},
    {"minus", SDL_SCANCODE_MINUS},
    {"equals", SDL_SCANCODE_EQUALS},
    {"leftBracket", SDL_SCANCODE_LEFTBRACKET},
    {"rightBracket", SDL_SCANCODE_RIGHTBRACKET},
    {"backslash", SDL_SCANCODE_BACKSLASH},
    {"semicolon", SDL_SCANCODE_SEMICOLON},
    {"quote", SDL_SCANCODE_APOSTROPHE},
    {"comma", SDL_SCANCODE_COMMA},
    {"period", SDL_SCANCODE_PERIOD},
    {"slash", SDL_SCANCODE_SLASH},
    {"numpadEnter", SDL_SCANCODE_KP_ENTER},
    {"f1", SDL_SCANCODE_F1},
    {"f2", SDL_SCANCODE_F2},
    {"f3", SDL_SCANCODE_F3},
    {"f4", SDL_SCANCODE_F4},
    {"f5", SDL_SCANCODE_F5},
    {"f6", SDL_SCANCODE_F6},
    {"f7", SDL_SCANCODE_F7},
    {"f8", SDL_SCANCODE_F8},
    {"f9", SDL_SCANCODE_F9},
    {"f10", SDL_SCANCODE_F10},
    {"f11", SDL_SCANCODE_F11},
    {"f12", SDL_SCANCODE_F12},
};

// Names may contain a slash, as "dpad/up" does. The array's length is fixed by the enum, so a new
// control needs a row here: a missing one would leave a null name, which the look-ups cannot
// compare.
constexpr std::array<std::pair<const char*, GamepadControl>, kGamepadControlCount> kGamepadNames = {{
    {"buttonSouth", GamepadControl::ButtonSouth},
    {"buttonEast", GamepadControl::ButtonEast},
    {"buttonWest", GamepadControl::ButtonWest},
    {"buttonNorth", GamepadControl::ButtonNorth},
    {"start", GamepadControl::Start},
    {"select", GamepadControl::Select},
    {"leftShoulder", GamepadControl::LeftShoulder},
    {"rightShoulder", GamepadControl::RightShoulder},
    {"leftStickPress", GamepadControl::LeftStickPress},
    {"rightStickPress", GamepadControl::RightStickPress},
    {"dpad/up", GamepadControl::DpadUp},
    {"dpad/down", GamepadControl::DpadDown},
    {"dpad/left", GamepadControl::DpadLeft},
    {"dpad/right", GamepadControl::DpadRight},
    {"leftTrigger", GamepadControl::LeftTrigger},
    {"rightTrigger", GamepadControl::RightTrigger},
    {"leftStick", GamepadControl::LeftStick},
    {"rightStick", GamepadControl::RightStick},
}};

// The casts to unsigned char matter because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Tries single letters and digits, then the named keys, then the numeric "scancode" form; empty
// when none fits.
std::optional<SDL_Scancode> keyByName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (c >= 'a' && c <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
    // SDL orders the digit row 1 to 9 and then 0, so 0 cannot be reached by an offset from 1 and
    // gets its own line.
    if (c >= '1' && c <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
    if (c == '0') return SDL_SCANCODE_0;
  }
  for (const auto& k : kNamedKeys)
    if (sameName(name, k.name)) return k.code;
  // A key without a name of its own, as controlPath writes it, so any key can be bound.
  constexpr std::string_view kScancode = "scancode";
  // The name must be longer than the prefix, so "scancode" without digits is refused.
  if (name.size() > kScancode.size() && sameName(name.substr(0, kScancode.size()), kScancode)) {
    int code = 0;
    for (const char c : name.substr(kScancode.size())) {
      // The bound is tested before each multiplication, so a long run of digits stops early and
      // cannot overflow the int.
      if (c < '0' || c > '9' || code > SDL_NUM_SCANCODES) return std::nullopt;
      code = code * 10 + (c - '0');
    }
    // Scancode 0 is SDL's unknown key and is refused, as are numbers past the table. "scancode100"
    // gives 100, "scancode512" gives nothing.
    if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) return static_cast<SDL_Scancode>(code);
  }
  return std::nullopt;
}

}  // namespace

// The device ends at the first ">/", and the rest is the control, further slashes included:
// "<Gamepad>/dpad/up" has close at 8, so device is "Gamepad" and control starts at index 10 with
// "dpad/up".
std::optional<ControlId> parseControlPath(std::string_view path) {
  if (path.empty() || path.front() != '<') return std::nullopt;
  const auto close = path.find(">/");
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view device = path.substr(1, close - 1);
  const std::string_view control = path.substr(close + 2);
  if (sameName(device, "Keyboard")) {
    if (auto key = keyByName(control)) return ControlId{DeviceKind::Keyboard, static_cast<int>(*key)};
  } else if (sameName(device, "Gamepad")) {
    for (const auto& [name, c] : kGamepadNames)
      if (sameName(control, name)) return ControlId{DeviceKind::Gamepad, static_cast<int>(c)};
  }
  return std::nullopt;
}

std::string controlPath(ControlId control) {
  if (control.device == DeviceKind::Gamepad) {
    for (const auto& [name, c] : kGamepadNames)
      if (static_cast<int>(c) == control.code) return std::string("<Gamepad>/") + name;
    // A code outside the enum gets a placeholder that parseControlPath does not accept.
    return "<Gamepad>/?";
  }
  const auto code = static_cast<SDL_Scancode>(control.code);
  // The letters, and the digits 1 to 9, are consecutive scancodes, so the offset from the first
  // gives the character: two past A is 'c'.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string("<Keyboard>/") + static_cast<char>('a' + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string("<Keyboard>/") + static_cast<char>('1' + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return "<Keyboard>/0";
  for (const auto& k : kNamedKeys)
    if (k.code == code) return std::string("<Keyboard>/") + k.name;
  // Keys without a name are written by number, in the form keyByName reads back, so a player's
  // binding to such a key can be stored as a path.
  return "<Keyboard>/scancode" + std::to_string(control.code);
}

}  // namespace dl
