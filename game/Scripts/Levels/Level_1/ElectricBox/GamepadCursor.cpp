#include "game/Scripts/Levels/Level_1/ElectricBox/GamepadCursor.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"

namespace game {

void GamepadCursor::describe(dl::TypeBuilder<GamepadCursor>& t) {
  t.field("speed", &GamepadCursor::speed);
  t.field("cursor", &GamepadCursor::cursor);
}

void GamepadCursor::onFrame() {
  dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return;
  const dl::PointerState& pointer = devices->pointer();
  const bool padInUse = devices->lastUsedDevice().kind == dl::DeviceKind::Gamepad;
  showCursor(padInUse, pointer.reference);
  if (devices->gamepads().empty()) return;

  const dl::DeviceRef pad{dl::DeviceKind::Gamepad, devices->gamepads().front()};
  const dl::Vec2 tilt = devices->read(pad, {dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::LeftStick)});
  if (tilt.x != 0 || tilt.y != 0) {
    // Real time: the close-up is worked the same whatever the game's time scale.
    const float step = speed * clock().unscaledDeltaTime();
    const dl::Vec2 size = dl::InputDevices::kReferenceSize;
    // Stick up is +y; the reference screen's y runs down.
    const float x = std::clamp(pointer.reference.x + tilt.x * step, 0.0f, size.x);
    const float y = std::clamp(pointer.reference.y - tilt.y * step, 0.0f, size.y);
    devices->setPointerReference(x, y);
  }
  const bool pressed =
      devices->read(pad, {dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::ButtonSouth)}).x >= 0.5f;
  if (pressed && !_holding) devices->pointerDown();
  if (!pressed && _holding) devices->pointerUp();
  _holding = pressed;
}

void GamepadCursor::onDisable() {
  // Leaving the view lets go of whatever the pad was holding, so no drag outlives it.
  if (_holding)
    if (dl::InputDevices* devices = context().service<dl::InputDevices>()) devices->pointerUp();
  _holding = false;
  if (cursor) cursor->object().setActive(false);
}

void GamepadCursor::showCursor(bool visible, dl::Vec2 reference) {
  if (!cursor) return;
  if (cursor->object().activeSelf() != visible) cursor->object().setActive(visible);
  cursor->anchoredPosition = {reference.x, -reference.y};
}

}  // namespace game
