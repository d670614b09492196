// GamepadCursor: lets a gamepad work the pointer puzzles. While its object is active (it
// sits under a close-up's camera, so only in that view) the left stick moves the pointer
// and the south button holds its primary button, so plugs can be dragged and the lever
// pulled without a mouse. It feeds the input devices as a mouse would, so everything that
// reads the pointer sees one pointer; the change arrives with the next frame's input.
// `cursor` (optional) is a rect of a screen canvas, anchored at the top-left corner, that
// follows the pointer and shows while a gamepad was the last device used.
//
// `targets` (optional) are the things worth pointing at (plugs, sockets, a lever): a press
// of the d-pad puts the pointer straight onto the nearest one in that direction as the
// active camera shows it (sideways distance counts double), also while the south button
// holds something, so a plug can be carried to its socket without steering the stick.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input_devices.h"
#include "engine/ui/ui_rect.h"

namespace game {

class GamepadCursor : public dl::Behaviour {
 public:
  // Reference units (of the 1920x1080 screen) per second at full tilt.
  float speed = 900;
  dl::Handle<dl::UiRect> cursor;
  std::vector<dl::Handle<dl::SceneObject>> targets;

  void onFrame() override;
  void onDisable() override;

  static void describe(dl::TypeBuilder<GamepadCursor>& t);

 private:
  void showCursor(bool visible, dl::Vec2 reference);
  void jumpToTarget(dl::InputDevices& devices, dl::Vec2 from, dl::Vec2 direction);

  bool _holding = false;
  // The d-pad directions held last frame: one jump per press.
  std::uint8_t _dpadHeld = 0;
};

}  // namespace game
