// GamepadCursor: lets a gamepad work the pointer puzzles. While its object is active (it
// sits under a close-up's camera, so only in that view) the left stick moves the pointer
// and the south button holds its primary button, so plugs can be dragged and the lever
// pulled without a mouse. It feeds the input devices as a mouse would, so everything that
// reads the pointer sees one pointer; the change arrives with the next frame's input.
// `cursor` (optional) is a rect of a screen canvas, anchored at the top-left corner, that
// follows the pointer and shows while a gamepad was the last device used.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace game {

class GamepadCursor : public dl::Behaviour {
 public:
  // Reference units (of the 1920x1080 screen) per second at full tilt.
  float speed = 900;
  dl::Handle<dl::UiRect> cursor;

  void onFrame() override;
  void onDisable() override;

  static void describe(dl::TypeBuilder<GamepadCursor>& t);

 private:
  void showCursor(bool visible, dl::Vec2 reference);

  bool _holding = false;
};

}  // namespace game
