// PauseGame: on the player, owns the paused state. The Pause action opens the pause menu
// (time stands still, the buttons and the title slide in) and closes it again (time goes
// on, everything slides out, an open settings panel closes too). The level data places
// both where they wait, hidden: the buttons slide in 360 units to the right of there, the
// title 150 units down, wherever their anchors put them. Every tween here runs on
// real time, so it plays while the game's time scale is 0.
//
// When the window loses focus in play, the menu opens as if Pause had been pressed (the
// "Pause On Focus Loss" option, on by default, read at that moment so a change in the
// panel counts at once); a menu already open, or a way out to the main menu, is left be.
//
// The back press goes one level at a time: with the settings (or another page) showing in
// the menu's place, Pause is left to that page's own back; with a close-up open (a
// station), Pause and the pad's east button step back out of it before the menu opens.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/UI/BackPress.h"
#include "game/Scripts/UI/PauseMenu.h"

namespace game {

class SettingsMenu;
class PlayerInputManager;

class PauseGame : public dl::Behaviour {
 public:
  bool isOpen = false;
  dl::Handle<dl::UiGroup> pauseMenuCanvas;
  dl::Handle<PauseMenu> pauseMenu;
  dl::Handle<SettingsMenu> settingsMenu;
  float duration = 0;
  dl::Handle<dl::UiRect> pauseMenuButtonsHolder;
  dl::Handle<dl::UiRect> pauseText;

  void onCreate() override;
  void onFrame() override;

  void Interact(const dl::ActionContext& context);
  void PauseGameEventHandeler(dl::Component* sender, const PauseMenu::PauseMenuEventArgs& e);
  void OnWindowFocusLost();
  void OpenPauseMenu();
  void ClosePauseMenu();

  static void describe(dl::TypeBuilder<PauseGame>& t);

 private:
  // A press that comes before the last slide has ended turns it round where it is.
  void stopSlides();

  dl::Handle<PlayerInputManager> _playerInputManager;
  dl::Vec2 _buttonsHidden;
  dl::Vec2 _titleHidden;
  PressEdge _eastEdge;
  // The frame (plus one) in which the menu last closed.
  std::uint64_t _closedAtFrame = 0;
};

}  // namespace game
