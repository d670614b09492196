// SettingsMenu: the settings panel, in the main menu and in the level. Four volume
// sliders (master, effects, music, ambience), bloom and film grain, and the comfort and
// display options. Every change applies at once (mixer, effects profile) and is written
// at once to the settings store, so it holds across scenes and runs.
//
// The stored values are applied in the wake step rather than the start step: in the level
// the pause menu's start step closes this panel, and whichever start step ran first, the
// level must show the player's bloom and film grain from its first frame. A panel that a
// menu opened before its own start step ran stays open.
#pragma once

#include "engine/audio/sound_mixer.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/render/effects_profile.h"
#include "engine/render/effects_volume.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_slider.h"

namespace dl {
class SettingsStore;
}

namespace game {

class SettingsMenu : public dl::Behaviour {
 public:
  dl::Handle<dl::SceneObject> previousMenu;
  bool isOpen = false;
  dl::Handle<dl::EffectsVolume> volume;
  dl::Handle<dl::UiDropdown> bloomUI, filmGrainUI;
  // The game's one mixer; taken from the audio service when level data leaves it unset.
  dl::SoundMixer* audioMixer = nullptr;
  dl::Handle<dl::UiSlider> MasterSlider, SfxSlider, musicSlider, ambienceSlider;

  // Comfort and display options; each control is optional.
  dl::Handle<dl::UiDropdown> displayModeUI, vsyncUI, captionsUI, flickerReductionUI, pauseOnFocusLossUI;
  dl::Handle<dl::UiSlider> brightnessSlider, cameraShakeSlider;

  SettingsMenu() = default;
  // A copy holds no pointers into another object's profile.
  SettingsMenu(const SettingsMenu& other);

  void onWake() override;
  void onCreate() override;

  void GetSettings();
  void CloseSettings();
  void OnBloomChange(int option);
  void OnFilmGrainChange(int option);
  void ChangeMasterVolume(float vol);
  void ChangeSFXVolume(float vol);
  void ChangeMusicVolume(float vol);
  void ChangeAmbienceVolume(float vol);

  void OnDisplayModeChange(int option);
  void OnVSyncChange(int option);
  void OnCaptionsChange(int option);
  void OnFlickerReductionChange(int option);
  void OnPauseOnFocusLossChange(int option);
  void ChangeBrightness(float gamma);
  void ChangeCameraShake(float strength);

  static void describe(dl::TypeBuilder<SettingsMenu>& t);

 private:
  dl::SettingsStore& store() const;
  void findEffects();
  bool* bloomSwitch() const;
  bool* filmGrainSwitch() const;
  void changeVolume(const char* group, const char* key, float vol);
  void readVolume(const char* group, const char* key, const dl::Handle<dl::UiSlider>& slider);
  void subscribe(const dl::Handle<dl::UiDropdown>& ui, void (SettingsMenu::*handler)(int));
  void subscribe(const dl::Handle<dl::UiSlider>& ui, void (SettingsMenu::*handler)(float));

  dl::EffectsProfile::Bloom* _bloom = nullptr;
  dl::EffectsProfile::FilmGrain* _filmGrain = nullptr;
};

}  // namespace game
