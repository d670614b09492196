// The back press: Escape on the keyboard and the east button of any pad close what is open,
// one level at a time (a panel, a close-up, the pause menu). These helpers read the raw
// controls, so a close-up can hear Escape even while its text field keeps the keyboard
// from the player's actions.
#pragma once

#include "engine/input/input_devices.h"

namespace game {

bool escapeHeld(const dl::InputDevices& devices);
bool padEastHeld(const dl::InputDevices& devices);

// Turns a held reading into presses: true on the frame it goes down.
class PressEdge {
 public:
  // Counts a control already held as seen: the press that opened something must not also
  // close it.
  void arm(bool heldNow) { held_ = heldNow; }
  bool pressed(bool heldNow) {
    const bool edge = heldNow && !held_;
    held_ = heldNow;
    return edge;
  }

 private:
  bool held_ = false;
};

}  // namespace game
