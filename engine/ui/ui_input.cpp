/*
 * Samples pointer, keyboard and gamepads into one record per call. read() merges the sources of
 * each action into one flag and passes it through edge(), which remembers whether the key was down
 * and when it may repeat. A second read() in the same frame would find the keys already held and
 * lose the presses.
 */
#include "engine/ui/ui_input.h"

#include <SDL2/SDL_scancode.h>

#include "engine/input/input_devices.h"

namespace dl {

namespace {

constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.06;

bool key(const InputDevices& d, SDL_Scancode code) {
  return d.read({DeviceKind::Keyboard, 0}, {DeviceKind::Keyboard, static_cast<int>(code)}).x >= 0.5f;
}

Vec2 pad(const InputDevices& d, GamepadControl control) {
  // Sums the listed pads, so each can drive the UI; opposite sticks on two pads cancel out.
  Vec2 sum;
  for (int id : d.gamepads()) {
    const Vec2 v = d.read({DeviceKind::Gamepad, id}, {DeviceKind::Gamepad, static_cast<int>(control)});
    sum.x += v.x;
    sum.y += v.y;
  }
  return sum;
}

bool button(const InputDevices& d, GamepadControl control) { return pad(d, control).x >= 0.5f; }

}  // namespace

// A repeating key pressed at 1.0 fires again at about 1.4, then 1.46. The next repeat counts from
// the current call, so a slow frame gives one repeat, not a burst.
bool UiInputReader::edge(Key k, bool down, double time, bool repeats) {
  const auto i = static_cast<std::size_t>(k);
  bool fire = false;
  if (down && !held_[i]) {
    fire = true;
    nextRepeat_[i] = time + kRepeatDelay;
  } else if (down && repeats && time >= nextRepeat_[i]) {
    fire = true;
    nextRepeat_[i] = time + kRepeatInterval;
  }
  held_[i] = down;
  return fire;
}

UiInputFrame UiInputReader::read(const InputDevices& d, double t) {
  UiInputFrame in;
  const PointerState& p = d.pointer();
  in.hasPointer = true;
  in.pointer = p.position;
  in.windowSize = d.windowSize();
  in.held = p.held;
  in.wentDown = p.wentDown;
  in.wentUp = p.wentUp;
  in.pointerMoved = lastPointer_ != p.position;
  lastPointer_ = p.position;
  in.typed = d.typedText();

  const Vec2 stick = pad(d, GamepadControl::LeftStick);
  const bool up = key(d, SDL_SCANCODE_UP) || button(d, GamepadControl::DpadUp) || stick.y > 0.5f;
  const bool down = key(d, SDL_SCANCODE_DOWN) || button(d, GamepadControl::DpadDown) || stick.y < -0.5f;
  const bool leftArrow = key(d, SDL_SCANCODE_LEFT), rightArrow = key(d, SDL_SCANCODE_RIGHT);
  const bool left = leftArrow || button(d, GamepadControl::DpadLeft) || stick.x < -0.5f;
  const bool right = rightArrow || button(d, GamepadControl::DpadRight) || stick.x > 0.5f;
  // All four edges run on each call to keep their held state current. If several fire together the
  // last wins: Up with Right navigates Right.
  if (edge(Up, up, t, true)) in.navigate = UiDirection::Up;
  if (edge(Down, down, t, true)) in.navigate = UiDirection::Down;
  // The caret follows the arrow keys alone; a d-pad or stick press navigates without moving it.
  if (edge(Left, left, t, true)) in.navigate = UiDirection::Left, in.caretLeft = leftArrow;
  if (edge(Right, right, t, true)) in.navigate = UiDirection::Right, in.caretRight = rightArrow;
  in.submit = edge(
      Submit, key(d, SDL_SCANCODE_RETURN) || key(d, SDL_SCANCODE_KP_ENTER) || button(d, GamepadControl::ButtonSouth), t,
      false);
  in.cancel = edge(Cancel, key(d, SDL_SCANCODE_ESCAPE) || button(d, GamepadControl::ButtonEast), t, false);
  in.backspace = edge(Backspace, key(d, SDL_SCANCODE_BACKSPACE), t, true);
  in.deleteKey = edge(Delete, key(d, SDL_SCANCODE_DELETE), t, true);
  in.home = edge(Home, key(d, SDL_SCANCODE_HOME), t, false);
  in.end = edge(End, key(d, SDL_SCANCODE_END), t, false);
  return in;
}

}  // namespace dl
