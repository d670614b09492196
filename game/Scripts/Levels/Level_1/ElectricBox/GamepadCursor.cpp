#include "game/Scripts/Levels/Level_1/ElectricBox/GamepadCursor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"

namespace game {

void GamepadCursor::describe(dl::TypeBuilder<GamepadCursor>& t) {
  t.field("speed", &GamepadCursor::speed);
  t.field("cursor", &GamepadCursor::cursor);
  t.field("targets", &GamepadCursor::targets);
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
  // Reference y runs down the screen.
  static constexpr std::array<std::pair<dl::GamepadControl, dl::Vec2>, 4> kDpad{{
      {dl::GamepadControl::DpadLeft, {-1, 0}},
      {dl::GamepadControl::DpadRight, {1, 0}},
      {dl::GamepadControl::DpadUp, {0, -1}},
      {dl::GamepadControl::DpadDown, {0, 1}},
  }};
  std::uint8_t dpad = 0;
  for (std::size_t i = 0; i < kDpad.size(); ++i)
    if (devices->read(pad, {dl::DeviceKind::Gamepad, static_cast<int>(kDpad[i].first)}).x >= 0.5f)
      dpad = static_cast<std::uint8_t>(dpad | (1u << i));
  const std::uint8_t fresh = static_cast<std::uint8_t>(dpad & ~_dpadHeld);
  _dpadHeld = dpad;
  for (std::size_t i = 0; i < kDpad.size(); ++i)
    if (fresh & (1u << i)) jumpToTarget(*devices, devices->pointer().reference, kDpad[i].second);

  const bool pressed =
      devices->read(pad, {dl::DeviceKind::Gamepad, static_cast<int>(dl::GamepadControl::ButtonSouth)}).x >= 0.5f;
  if (pressed && !_holding) devices->pointerDown();
  if (!pressed && _holding) devices->pointerUp();
  _holding = pressed;
}

void GamepadCursor::jumpToTarget(dl::InputDevices& devices, dl::Vec2 from, dl::Vec2 direction) {
  dl::ViewCamera* camera = dl::RenderRegistry::of(*scene()).activeCamera();
  if (!camera || targets.empty()) return;
  const dl::Vec2 size = dl::InputDevices::kReferenceSize;
  const dl::CameraProjection view = dl::CameraProjection::of(*camera, size);
  // Closer than this counts as the spot the pointer is on (the plug it carries, say).
  constexpr float kSameSpot = 12;
  float best = std::numeric_limits<float>::max();
  dl::Vec2 chosen;
  for (const auto& handle : targets) {
    const dl::SceneObject* target = handle.get();
    if (!target || !target->activeInScene()) continue;
    const dl::Vec3 p = view.worldToScreen(target->position());
    if (p.z <= 0) continue;
    const dl::Vec2 at{p.x, size.y - p.y};
    const dl::Vec2 offset{at.x - from.x, at.y - from.y};
    const float ahead = offset.x * direction.x + offset.y * direction.y;
    const float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
    if (ahead < kSameSpot) continue;
    const float score = ahead + 2 * sideways;
    if (score < best) {
      best = score;
      chosen = at;
    }
  }
  if (best < std::numeric_limits<float>::max()) devices.setPointerReference(chosen.x, chosen.y);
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
