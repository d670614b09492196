// Whether the player is pressing anything at all: any key, pad button or the mouse.
#pragma once

namespace dl {
class InputDevices;
}

namespace game {

// Any key of the keyboard or button of a connected pad held down now.
bool anyControlHeld(const dl::InputDevices& devices);

// Tells a fresh press from a control already held: a key held when watching begins counts
// only once it is let go and pressed again.
class FreshPress {
 public:
  void begin(const dl::InputDevices& devices);
  // True in the frame something is newly pressed, or the mouse's button went down.
  bool pressed(const dl::InputDevices& devices);

 private:
  bool _wasHeld = true;
};

}  // namespace game
