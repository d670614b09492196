// DevicePrompt: on a prompt's image, shows the control of an action (Interact unless the
// level says otherwise; Movement with a walking direction) on the device the player used
// last: the key cap, or the pad's button as its maker draws it, through the player's
// remapping. The picture keeps its proportions, so a wide key fits a square prompt.
// `keyboardSprite` and `gamepadSprite` stand in when no picture of the control is found.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "game/Scripts/UI/ControlPrompts.h"

namespace game {

class DevicePrompt : public dl::Behaviour {
 public:
  std::string action = "Interact";
  std::string part;
  dl::AssetRef<dl::Sprite> keyboardSprite;
  dl::AssetRef<dl::Sprite> gamepadSprite;

  void onFrame() override;

  static void describe(dl::TypeBuilder<DevicePrompt>& t);

 private:
  ControlPrompts _prompts;
  std::string _shownPath;
  dl::AssetRef<dl::Sprite> _shown;
};

}  // namespace game
