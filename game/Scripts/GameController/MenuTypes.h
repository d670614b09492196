// The menus and the settings panel, registered for level data.
#pragma once

namespace game {

// Registers SettingsMenu, MainMenu, PauseMenu and PauseGame with the type registry.
void registerMenuTypes();

}  // namespace game
