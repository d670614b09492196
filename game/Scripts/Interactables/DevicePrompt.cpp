#include "game/Scripts/Interactables/DevicePrompt.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"
#include "engine/ui/ui_image.h"

namespace game {

void DevicePrompt::describe(dl::TypeBuilder<DevicePrompt>& t) {
  t.field("keyboardSprite", &DevicePrompt::keyboardSprite);
  t.field("gamepadSprite", &DevicePrompt::gamepadSprite);
}

void DevicePrompt::onFrame() {
  dl::UiImage* image = object().find<dl::UiImage>();
  if (!image) return;
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  const bool pad = devices && devices->lastUsedDevice().kind == dl::DeviceKind::Gamepad;
  image->sprite = pad ? gamepadSprite : keyboardSprite;
}

}  // namespace game
