/*
 * Puts the menu, caption and on-screen control behaviours, along with PauseGame from the player
 * scripts, into the type registry so that level data can name them.
 */
#include "game/Scripts/GameController/MenuTypes.h"

#include "engine/core/type_registry.h"
#include "game/Scripts/Player/PauseGame.h"
#include "game/Scripts/UI/AccessibilityMenu.h"
#include "game/Scripts/UI/BatteryGauge.h"
#include "game/Scripts/UI/CaptionBoard.h"
#include "game/Scripts/UI/ControlText.h"
#include "game/Scripts/UI/ControlsMenu.h"
#include "game/Scripts/UI/MainMenu.h"
#include "game/Scripts/UI/MenuSounds.h"
#include "game/Scripts/UI/OnScreenKeyboard.h"
#include "game/Scripts/UI/PanelBack.h"
#include "game/Scripts/UI/PauseMenu.h"
#include "game/Scripts/UI/SettingsMenu.h"

namespace game {

// Each string is given by hand and not derived from the class, so a class can be renamed without
// touching level data as long as its string stays. A new menu behaviour needs both its include
// above and a line here.
void registerMenuTypes() {
  dl::registerType<SettingsMenu>("SettingsMenu");
  dl::registerType<MainMenu>("MainMenu");
  dl::registerType<MenuSounds>("MenuSounds");
  dl::registerType<PauseMenu>("PauseMenu");
  dl::registerType<PauseGame>("PauseGame");
  dl::registerType<BatteryGauge>("BatteryGauge");
  dl::registerType<CaptionBoard>("CaptionBoard");
  dl::registerType<AccessibilityMenu>("AccessibilityMenu");
  dl::registerType<PanelBack>("PanelBack");
  dl::registerType<OnScreenKeyboard>("OnScreenKeyboard");
  dl::registerType<ControlsMenu>("ControlsMenu");
  dl::registerType<ControlText>("ControlText");
}

}  // namespace game
