// What the UI reads from the input service each frame, gathered in one record so the
// UI system's rules can be driven by tests without devices. UiInputReader turns the
// devices' state into it: the pointer, the text typed this frame, and key and button
// presses as edges with key repeat (a held arrow or Backspace repeats after 0.4 s,
// every 0.06 s, on real time).
//
// Navigation: arrow keys, the d-pad and the left stick. Submit: Enter, keypad Enter
// and the gamepad's south button. Cancel: Escape and the east button. The keyboard is
// read directly, so it still works for the UI while a text field blocks it for the
// gameplay actions.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace dl {

class InputDevices;

struct UiInputFrame {
  bool hasPointer = false;
  Vec2 pointer;  // window pixels, origin top-left, y down
  Vec2 windowSize{1920, 1080};
  bool held = false, wentDown = false, wentUp = false;
  bool pointerMoved = false;

  std::string typed;
  std::optional<UiDirection> navigate;
  bool submit = false, cancel = false;
  // Editing keys (text fields), edges with repeat.
  bool backspace = false, deleteKey = false, caretLeft = false, caretRight = false, home = false, end = false;
};

class UiInputReader {
 public:
  UiInputFrame read(const InputDevices& devices, double realTime);

 private:
  enum Key { Up, Down, Left, Right, Submit, Cancel, Backspace, Delete, Home, End, KeyCount };
  bool edge(Key key, bool down, double time, bool repeats);

  std::array<bool, KeyCount> held_{};
  std::array<double, KeyCount> nextRepeat_{};
  Vec2 lastPointer_{-1, -1};
};

}  // namespace dl
