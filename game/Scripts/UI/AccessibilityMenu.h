// AccessibilityMenu: the settings page for captions and comfort, opened from the settings
// panel and going back to it: the caption size, the sound while the window is in the
// background, the sound output, the frame cap and the HUD and menu text size. Each
// choice is written to the settings store at once; the captions, the program and the UI
// read it from there (PlayerOptions.h says what each value means). The output device
// takes effect at the next start: OpenAL cannot move a running game's sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_dropdown.h"

namespace dl {
class SettingsStore;
}

namespace game {

class AccessibilityMenu : public dl::Behaviour {
 public:
  static constexpr const char* kDefaultDevice = "System default";
  // Shown last while the chosen device is not connected; choosing it keeps that choice.
  static constexpr const char* kMissingDevice = "Chosen device (not connected)";

  // The panel this page was opened from, shown again on the way back.
  dl::Handle<dl::SceneObject> previousMenu;
  bool isOpen = false;
  dl::Handle<dl::UiDropdown> captionSizeUI, backgroundSoundUI, outputDeviceUI, frameCapUI, textSizeUI;

  void onCreate() override;

  void OpenPage();
  void ClosePage();
  void OnCaptionSizeChange(int option);
  void OnBackgroundSoundChange(int option);
  void OnOutputDeviceChange(int option);
  void OnFrameCapChange(int option);
  void OnTextSizeChange(int option);

  // The output devices offered, in the drop-down's order (the first is the default, "").
  const std::vector<std::string>& devices() const { return _devices; }

  static void describe(dl::TypeBuilder<AccessibilityMenu>& t);

 private:
  dl::SettingsStore& store() const;
  void GetSettings();
  void listDevices();
  void subscribe(const dl::Handle<dl::UiDropdown>& ui, void (AccessibilityMenu::*handler)(int));

  std::vector<std::string> _devices;
};

}  // namespace game
