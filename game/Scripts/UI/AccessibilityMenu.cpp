/*
 * Keeps five drop-downs in step with the settings store. Creation hooks each one to its handler,
 * opening the page loads the stored values into the controls, and from then on a player's choice
 * goes straight to the store. Four settings are stored as the option's index. The output device is
 * stored as a key made from its name, since its index can change whenever the list is read again.
 */
#include "game/Scripts/UI/AccessibilityMenu.h"

#include "engine/audio/audio_device.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/settings/settings_store.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace game {

void AccessibilityMenu::onCreate() {
  subscribe(captionSizeUI, &AccessibilityMenu::OnCaptionSizeChange);
  subscribe(backgroundSoundUI, &AccessibilityMenu::OnBackgroundSoundChange);
  subscribe(outputDeviceUI, &AccessibilityMenu::OnOutputDeviceChange);
  subscribe(frameCapUI, &AccessibilityMenu::OnFrameCapChange);
  subscribe(textSizeUI, &AccessibilityMenu::OnTextSizeChange);
  // A page that is already open gets its values here, as OpenPage has not filled it. A closed one
  // is hidden and waits for OpenPage.
  if (isOpen) {
    GetSettings();
    return;
  }
  object().setActive(false);
}

void AccessibilityMenu::subscribe(const dl::Handle<dl::UiDropdown>& ui, void (AccessibilityMenu::*handler)(int)) {
  if (ui) ui->OnValueChanged.subscribe(*this, [this, handler](dl::Component*, const int& v) { (this->*handler)(v); });
}

dl::SettingsStore& AccessibilityMenu::store() const { return dl::settingsStore(context()); }

void AccessibilityMenu::OpenPage() {
  // Set before the object is activated, so an onCreate that has not run yet sees the page as open
  // and does not hide it again.
  isOpen = true;
  object().setActive(true);
  if (previousMenu) previousMenu->setActive(false);
  GetSettings();
}

void AccessibilityMenu::ClosePage() {
  isOpen = false;
  if (previousMenu) previousMenu->setActive(true);
  object().setActive(false);
}

void AccessibilityMenu::GetSettings() {
  namespace s = settings;
  const dl::SettingsStore& stored = store();
  // Set silently: the stored value is what the control shows, not a new choice.
  if (captionSizeUI) captionSizeUI->setValueSilently(stored.getInt(s::kCaptionSize, 1));
  if (backgroundSoundUI) backgroundSoundUI->setValueSilently(stored.getInt(s::kBackgroundSound, 0));
  if (frameCapUI) frameCapUI->setValueSilently(stored.getInt(s::kFrameCap, 3));
  if (textSizeUI) textSizeUI->setValueSilently(stored.getInt(s::kTextSize, 0));
  listDevices();
}

// Read again at each opening: a headset may have been plugged in meanwhile. A chosen
// device that is not connected stays chosen (it may come back) until the player picks
// another; the list says so.
void AccessibilityMenu::listDevices() {
  // Entry i here belongs to option i of the drop-down, and OnOutputDeviceChange relies on that.
  // Entry 0 is the default device; only its label in the drop-down is replaced.
  _devices = {""};
  for (std::string& name : dl::outputDeviceNames()) _devices.push_back(std::move(name));
  if (!outputDeviceUI) return;
  outputDeviceUI->options.assign(_devices.begin(), _devices.end());
  outputDeviceUI->options[0] = kDefaultDevice;
  const std::int32_t chosen = settings::outputDeviceKey(context());
  int shown = 0;
  // Starts at 1 because entry 0 is the default, not a real device. If two names gave the same key,
  // the later one would be shown.
  for (std::size_t i = 1; i < _devices.size(); ++i)
    if (settings::deviceKey(_devices[i]) == chosen) shown = static_cast<int>(i);
  if (chosen != 0 && shown == 0) {
    outputDeviceUI->options.push_back(kMissingDevice);
    // The extra option has no entry in _devices, so its index equals the size: with two devices,
    // _devices holds 3 entries and the missing device is option 3.
    shown = static_cast<int>(_devices.size());
  }
  outputDeviceUI->setValueSilently(shown);
}

void AccessibilityMenu::OnCaptionSizeChange(int option) { store().setInt(settings::kCaptionSize, option); }
void AccessibilityMenu::OnBackgroundSoundChange(int option) { store().setInt(settings::kBackgroundSound, option); }
void AccessibilityMenu::OnFrameCapChange(int option) { store().setInt(settings::kFrameCap, option); }
void AccessibilityMenu::OnTextSizeChange(int option) { store().setInt(settings::kTextSize, option); }

void AccessibilityMenu::OnOutputDeviceChange(int option) {
  // Also catches the option for a missing device, whose index is just past the end of _devices:
  // the stored key stays untouched.
  if (option < 0 || static_cast<std::size_t>(option) >= _devices.size()) return;
  store().setInt(settings::kOutputDevice, option == 0 ? 0 : settings::deviceKey(_devices[option]));
}

void AccessibilityMenu::describe(dl::TypeBuilder<AccessibilityMenu>& t) {
  t.field("previousMenu", &AccessibilityMenu::previousMenu);
  t.field("isOpen", &AccessibilityMenu::isOpen);
  t.field("captionSizeUI", &AccessibilityMenu::captionSizeUI);
  t.field("backgroundSoundUI", &AccessibilityMenu::backgroundSoundUI);
  t.field("outputDeviceUI", &AccessibilityMenu::outputDeviceUI);
  t.field("frameCapUI", &AccessibilityMenu::frameCapUI);
  t.field("textSizeUI", &AccessibilityMenu::textSizeUI);
  t.method("OpenPage", &AccessibilityMenu::OpenPage);
  t.method("ClosePage", &AccessibilityMenu::ClosePage);
  t.method("OnCaptionSizeChange", &AccessibilityMenu::OnCaptionSizeChange);
  t.method("OnBackgroundSoundChange", &AccessibilityMenu::OnBackgroundSoundChange);
  t.method("OnOutputDeviceChange", &AccessibilityMenu::OnOutputDeviceChange);
  t.method("OnFrameCapChange", &AccessibilityMenu::OnFrameCapChange);
  t.method("OnTextSizeChange", &AccessibilityMenu::OnTextSizeChange);
}

}  // namespace game
