// AssistMenu: the "Assist" page, opened from the settings panel: hold-to-toggle, the
// sanity drain in the dark, checkpoints and the skippable death (AssistOptions.h). Every
// change is written to the settings store at once; the game reads the options from there
// when they matter, so a change made in the pause menu holds from then on.
//
// Opened from a paused game, the page goes with the pause: when the game runs again
// (Escape resumes from any page of the pause menu) it closes without reopening the panel.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_dropdown.h"

namespace game {

class AssistMenu : public dl::Behaviour {
 public:
  // The settings panel this page opens from and goes back to.
  dl::Handle<dl::SceneObject> settingsPanel;
  bool isOpen = false;
  dl::Handle<dl::UiDropdown> holdToToggleUI, sanityDrainUI, checkpointsUI, skipDeathUI;

  void onWake() override;
  void onCreate() override;
  void onFrame() override;

  void OpenAssist();
  void CloseAssist();
  void OnHoldToToggleChange(int option);
  void OnSanityDrainChange(int option);
  void OnCheckpointsChange(int option);
  void OnSkipDeathChange(int option);

  static void describe(dl::TypeBuilder<AssistMenu>& t);

 private:
  void show(const dl::Handle<dl::UiDropdown>& ui, const char* key);
  void subscribe(const dl::Handle<dl::UiDropdown>& ui, void (AssistMenu::*handler)(int));
  void store(const char* key, int option);

  bool _openedPaused = false;
};

}  // namespace game
