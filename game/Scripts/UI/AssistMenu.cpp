/*
 * Shows four options from the settings store and writes each change back under its own key as the
 * option's index. The controls are filled on waking, the handlers are attached at creation, and
 * the page then hides unless it is marked open. While it is open, a per-frame check compares the
 * clock with the state noted at opening.
 */
#include "game/Scripts/UI/AssistMenu.h"

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/settings/settings_store.h"
#include "game/Scripts/GameController/AssistOptions.h"

namespace game {

void AssistMenu::describe(dl::TypeBuilder<AssistMenu>& t) {
  t.field("settingsPanel", &AssistMenu::settingsPanel);
  t.field("isOpen", &AssistMenu::isOpen);
  t.field("holdToToggleUI", &AssistMenu::holdToToggleUI);
  t.field("sanityDrainUI", &AssistMenu::sanityDrainUI);
  t.field("checkpointsUI", &AssistMenu::checkpointsUI);
  t.field("skipDeathUI", &AssistMenu::skipDeathUI);
  t.method("OpenAssist", &AssistMenu::OpenAssist);
  t.method("CloseAssist", &AssistMenu::CloseAssist);
  t.method("OnHoldToToggleChange", &AssistMenu::OnHoldToToggleChange);
  t.method("OnSanityDrainChange", &AssistMenu::OnSanityDrainChange);
  t.method("OnCheckpointsChange", &AssistMenu::OnCheckpointsChange);
  t.method("OnSkipDeathChange", &AssistMenu::OnSkipDeathChange);
}

// Shown as stored before anything listens, so nothing is written back.
void AssistMenu::onWake() {
  show(holdToToggleUI, settings::kHoldToToggle);
  show(sanityDrainUI, settings::kSanityDrain);
  show(checkpointsUI, settings::kCheckpoints);
  show(skipDeathUI, settings::kSkipDeath);
}

void AssistMenu::onCreate() {
  subscribe(holdToToggleUI, &AssistMenu::OnHoldToToggleChange);
  subscribe(sanityDrainUI, &AssistMenu::OnSanityDrainChange);
  subscribe(checkpointsUI, &AssistMenu::OnCheckpointsChange);
  subscribe(skipDeathUI, &AssistMenu::OnSkipDeathChange);
  if (isOpen) return;
  object().setActive(false);
}

void AssistMenu::show(const dl::Handle<dl::UiDropdown>& ui, const char* key) {
  // The setting reads as option 0 when the store has no value for it.
  if (ui) ui->setValueSilently(dl::settingsStore(context()).getInt(key, 0));
}

void AssistMenu::subscribe(const dl::Handle<dl::UiDropdown>& ui, void (AssistMenu::*handler)(int)) {
  if (ui) ui->OnValueChanged.subscribe(*this, [this, handler](dl::Component*, const int& v) { (this->*handler)(v); });
}

void AssistMenu::store(const char* key, int option) { dl::settingsStore(context()).setInt(key, option); }

void AssistMenu::OpenAssist() {
  // Set before activation, so an onCreate that still has to run does not hide the page again.
  isOpen = true;
  // A time scale of exactly 0 counts as paused. Noted at each opening, because the same page can
  // be opened with time running, and onFrame must then leave it open.
  _openedPaused = clock().timeScale() == 0;
  if (settingsPanel) settingsPanel->setActive(false);
  object().setActive(true);
}

void AssistMenu::CloseAssist() {
  isOpen = false;
  if (settingsPanel) settingsPanel->setActive(true);
  object().setActive(false);
}

void AssistMenu::onFrame() {
  // Closes only on the change from paused to running. A page opened while time ran stays until
  // CloseAssist, and one opened in a pause stays as long as the scale is 0.
  if (!isOpen || !_openedPaused || clock().timeScale() == 0) return;
  isOpen = false;
  object().setActive(false);
}

void AssistMenu::OnHoldToToggleChange(int option) { store(settings::kHoldToToggle, option); }
void AssistMenu::OnSanityDrainChange(int option) { store(settings::kSanityDrain, option); }
void AssistMenu::OnCheckpointsChange(int option) { store(settings::kCheckpoints, option); }
void AssistMenu::OnSkipDeathChange(int option) { store(settings::kSkipDeath, option); }

}  // namespace game
