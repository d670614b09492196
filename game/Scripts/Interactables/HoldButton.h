// Whether the player is holding a hold-to-work control (the planks' crowbar, a crate's
// grip). Normally that is the button kept down; with the hold-to-toggle assist one press
// starts the hold and the next press ends it, and walking out of reach ends it too, so a
// toggled hold never waits on, unseen, for the player's return.
#pragma once

namespace game {

class HoldButton {
 public:
  void press(bool toggles) {
    _toggled = toggles;
    _held = toggles ? !_held : true;
  }
  void release() {
    if (!_toggled) _held = false;
  }
  void leaveReach() {
    if (_toggled) _held = false;
  }
  bool held() const { return _held; }

 private:
  bool _held = false;
  bool _toggled = false;
};

}  // namespace game
