// DevicePrompt: on a prompt's image, shows the control of the device the player used
// last: the keyboard's key or the gamepad's button for the same action.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

namespace game {

class DevicePrompt : public dl::Behaviour {
 public:
  dl::AssetRef<dl::Sprite> keyboardSprite;
  dl::AssetRef<dl::Sprite> gamepadSprite;

  void onFrame() override;

  static void describe(dl::TypeBuilder<DevicePrompt>& t);
};

}  // namespace game
