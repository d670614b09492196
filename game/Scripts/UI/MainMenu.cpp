/*
 * Runs the main menu screen from the opening fade to the scene change. The start step launches the
 * fade and the endless spinner; after that the buttons drive everything. Play shuts off input and
 * hands over to a routine that paces fades and waits before loading the level, while settings
 * swaps this panel for another one.
 */
#include "game/Scripts/UI/MainMenu.h"

#include "engine/core/scene.h"
#include "engine/data/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/UI/SettingsMenu.h"

namespace game {

void MainMenu::onCreate() {
  dl::Scene& s = *scene();
  // The fade-in runs on real time: the menu may open with the game's time stood still.
  if (transitionCg) dl::fadeTo(s, *transitionCg, 0, 2).unscaled();
  // Linear easing keeps the speed even where one turn ends and the next begins: from rotation 0,
  // each loop takes 2 s to reach -360, the same angle again.
  if (loadingBar)
    dl::tweenFloat(
        s, *loadingBar, [](dl::UiRect& r) { return r.rotation; }, [](dl::UiRect& r, float v) { r.rotation = v; },
        -360.0f, 2)
        .ease(dl::Ease::Linear)
        .loops(-1);
}

// StartGame asks for the group anew after a wait, so no raw pointer is held while the routine is
// suspended.
dl::UiGroup* MainMenu::loadingBarGroup() const {
  return loadingBar ? loadingBar->object().find<dl::UiGroup>() : nullptr;
}

void MainMenu::PlayGame() {
  // Neither the pointer nor the keyboard may press a button twice.
  if (auto* group = object().find<dl::UiGroup>()) {
    group->blocksPointer = false;
    group->interactable = false;
  }
  startRoutine(StartGame());
}

// Timeline in seconds: 0 sound and screen fade, 2 indicator fades in, 4 indicator fades out, 5
// load. Each wait must cover the fade before it, or the next step cuts into it.
dl::Routine MainMenu::StartGame() {
  dl::Scene& s = *scene();
  if (audioSource && gameStartClip) audioSource->playOneShot(gameStartClip);
  if (transitionCg) dl::fadeTo(s, *transitionCg, 1, 2);
  co_await dl::wait(2);
  if (auto* group = loadingBarGroup()) dl::fadeTo(s, *group, 1, 1);
  co_await dl::wait(2);
  if (auto* group = loadingBarGroup()) dl::fadeTo(s, *group, 0, 1);
  co_await dl::wait(1);
  if (auto* scenes = context().service<dl::SceneManager>()) scenes->load("Level_1");
}

void MainMenu::OpenSettings() {
  if (settingsMenu) {
    settingsMenu->object().setActive(true);
    // SettingsMenu's start step deactivates a panel whose isOpen is false, so without this flag a
    // first opening would close itself again.
    settingsMenu->isOpen = true;
  }
  object().setActive(false);
}

void MainMenu::QuitGame() {
  if (auto* scenes = context().service<dl::SceneManager>()) scenes->quit();
}

void MainMenu::describe(dl::TypeBuilder<MainMenu>& t) {
  t.field("settingsMenu", &MainMenu::settingsMenu);
  t.field("transitionCg", &MainMenu::transitionCg);
  t.field("loadingBar", &MainMenu::loadingBar);
  t.field("audioSource", &MainMenu::audioSource);
  t.field("gameStartClip", &MainMenu::gameStartClip);
  t.method("PlayGame", &MainMenu::PlayGame);
  t.method("OpenSettings", &MainMenu::OpenSettings);
  t.method("QuitGame", &MainMenu::QuitGame);
}

}  // namespace game
