#include "game/Scripts/Levels/Level_1/ElectricBox/PointControl.h"

#include "engine/core/engine_context.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera_projection.h"

namespace game {

std::vector<dl::EnumEntry> PointControl::colorNames() { return {{"Red", 0}, {"Blue", 1}, {"Green", 2}, {"Yellow", 3}}; }

void PointControl::describe(dl::TypeBuilder<PointControl>& t) {
  t.field("inspectCamera", &PointControl::inspectCamera);
  t.field("type", &PointControl::type, {{"Corner", 0}, {"End", 1}});
  t.field("color", &PointControl::color, colorNames());
}

void PointControl::onPointerDrag() {
  // The world pointer only calls live behaviours; a connected plug is disabled and stays.
  if (!enabled()) return;
  const dl::ViewCamera* camera = inspectCamera.get();
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!camera || !devices) return;
  const dl::Vec2 window = devices->windowSize();
  const dl::Vec2 pointer = devices->pointer().position;
  const dl::CameraProjection view = dl::CameraProjection::of(*camera, window);
  // Depth of the plane z = 0 for a camera in front of it looking along +z.
  const float depth = -camera->object().position().z;
  _screenPoint = view.screenToWorld({pointer.x, window.y - pointer.y}, depth);
  object().setPosition({_screenPoint.x, _screenPoint.y, -0.001f});
}

}  // namespace game
