/*
 * Resolves an action to the control to show, starting from the kind of the device used last, or
 * the keyboard when there is no input service. A player's live actions answer first; the stored
 * bindings are asked only when no manager with actions was found.
 */
#include "game/Scripts/UI/ControlPrompts.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_devices.h"
#include "engine/settings/settings_store.h"
#include "game/InputSystem/ControlBindings.h"
#include "game/InputSystem/ControlGlyphs.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

std::optional<ShownControl> ControlPrompts::resolve(dl::Scene& scene, std::string_view action, std::string_view part) {
  ShownControl shown;
  dl::DeviceKind kind = dl::DeviceKind::Keyboard;
  if (const auto* devices = scene.context().service<dl::InputDevices>()) {
    const dl::DeviceRef last = devices->lastUsedDevice();
    kind = last.kind;
    if (kind == dl::DeviceKind::Gamepad) shown.family = devices->gamepadFamily(last.id);
  }
  // Set before the search, so a scene without a player is searched once and not at every call.
  if (!looked_) {
    looked_ = true;
    if (dl::SceneObject* player = scene.findWithTag("Player"))
      manager_ = dl::Handle<PlayerInputManager>(player->find<PlayerInputManager>());
  }
  if (manager_ && manager_->playerInput) {
    const auto control = promptControl(manager_->playerInput->asset(), action, kind, part);
    // With live actions this result is final: the stored bindings are not tried after it.
    if (!control) return std::nullopt;
    shown.control = *control;
    return shown;
  }
  const auto slot = ControlBindings::find(kind, action, part);
  if (!slot) return std::nullopt;
  shown.control = ControlBindings(dl::settingsStore(scene.context())).control(*slot);
  return shown;
}

}  // namespace game
