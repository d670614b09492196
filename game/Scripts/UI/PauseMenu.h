// PauseMenu: the pause menu panel with its buttons: resume, restart, settings and back to
// the main menu. Resuming goes through PauseMenuEvent, which PauseGame on the player hears.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_group.h"

namespace game {

class SettingsMenu;

class PauseMenu : public dl::Behaviour {
 public:
  struct PauseMenuEventArgs {
    // The menu asks to be closed and the game to go on.
    bool unPause = false;
  };

  dl::Handle<SettingsMenu> settingsMenu;
  dl::Handle<dl::UiGroup> transitionCg;
  dl::Event<PauseMenuEventArgs> PauseMenuEvent;

  void ResumeGame();
  void OpenMainMenu();
  void RestartGame();
  void OpenSettingsMenu();
  // True from the main-menu button on: the scene is on its way out.
  bool isLeaving() const { return _leaving; }

  static void describe(dl::TypeBuilder<PauseMenu>& t);

 private:
  dl::Routine MainMenu();
  bool _leaving = false;
};

}  // namespace game
