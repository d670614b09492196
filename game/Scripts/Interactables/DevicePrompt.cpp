/*
 * Chooses the prompt's sprite anew each frame, so a change of device or binding shows without any
 * event. The resolved control's picture comes first, then the sprite set for the kind of device
 * last used.
 */
#include "game/Scripts/Interactables/DevicePrompt.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"
#include "engine/ui/ui_image.h"
#include "game/InputSystem/ControlGlyphs.h"

namespace game {

void DevicePrompt::describe(dl::TypeBuilder<DevicePrompt>& t) {
  t.field("action", &DevicePrompt::action);
  t.field("part", &DevicePrompt::part);
  t.field("keyboardSprite", &DevicePrompt::keyboardSprite);
  t.field("gamepadSprite", &DevicePrompt::gamepadSprite);
}

void DevicePrompt::onFrame() {
  dl::UiImage* image = object().find<dl::UiImage>();
  if (!image || !scene()) return;
  image->preserveAspect = true;
  const auto shown = _prompts.resolve(*scene(), action, part);
  if (shown) {
    const std::string path = glyphSprite(shown->control, shown->family);
    if (path != _shownPath) {
      _shownPath = path;
      _shown = context().assets.get<dl::Sprite>(path);
    }
    if (_shown) {
      image->sprite = _shown;
      return;
    }
  }
  // With no device service, the keyboard sprite is used.
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  const bool pad = devices && devices->lastUsedDevice().kind == dl::DeviceKind::Gamepad;
  image->sprite = pad ? gamepadSprite : keyboardSprite;
}

}  // namespace game
