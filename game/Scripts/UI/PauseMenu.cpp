#include "game/Scripts/UI/PauseMenu.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/data/scene_manager.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/UI/SettingsMenu.h"

namespace game {

void PauseMenu::ResumeGame() {
  if (PauseMenuEvent.subscriberCount() > 0) PauseMenuEvent.raise(this, PauseMenuEventArgs{true});
}

void PauseMenu::OpenMainMenu() {
  _leaving = true;
  context().clock.setTimeScale(1);
  startRoutine(MainMenu());
  // Neither the pointer nor the keyboard may press a button again on the way out.
  if (auto* group = object().find<dl::UiGroup>()) {
    group->blocksPointer = false;
    group->interactable = false;
  }
}

dl::Routine PauseMenu::MainMenu() {
  if (transitionCg) dl::fadeTo(*scene(), *transitionCg, 1, 1);
  co_await dl::wait(1);
  log("Trans");
  if (auto* scenes = context().service<dl::SceneManager>()) scenes->load("MainMenu");
}

void PauseMenu::RestartGame() {
  // The time scale stays as it is: the reloaded scene's PauseGame sets it back to 1.
  if (auto* scenes = context().service<dl::SceneManager>()) scenes->reloadActive();
}

void PauseMenu::OpenSettingsMenu() {
  if (settingsMenu) {
    settingsMenu->object().setActive(true);
    settingsMenu->isOpen = true;
  }
  object().setActive(false);
}

void PauseMenu::describe(dl::TypeBuilder<PauseMenu>& t) {
  t.field("settingsMenu", &PauseMenu::settingsMenu);
  t.field("transitionCg", &PauseMenu::transitionCg);
  t.event("PauseMenuEvent", &PauseMenu::PauseMenuEvent);
  t.method("ResumeGame", &PauseMenu::ResumeGame);
  t.method("OpenMainMenu", &PauseMenu::OpenMainMenu);
  t.method("RestartGame", &PauseMenu::RestartGame);
  t.method("OpenSettingsMenu", &PauseMenu::OpenSettingsMenu);
}

}  // namespace game
