/*
 * Connects the settings panel's controls with the stored settings, the mixer and the effects
 * profile. The wake step reads the store, applies volumes and effects and sets the controls; the
 * start step then subscribes the handlers, so loading triggers none of them. After that each
 * control change runs through its handler, which applies the value where this class is in charge
 * of it and writes it to the store. Sliders work in positions, while the mixer and the store hold
 * levels, so volumes are converted in both directions.
 */
#include "game/Scripts/UI/SettingsMenu.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/settings/settings_store.h"
#include "game/Scripts/GameController/GameSettings.h"

namespace game {

namespace {

// Drop-down option 0 switches an effect on, 1 off; any other option leaves it as it is.
void switchByOption(bool* on, int option) {
  // Null means there is no effects volume to switch.
  if (!on) return;
  if (option == 0) *on = true;
  if (option == 1) *on = false;
}

}  // namespace

// Leaves out _bloom and _filmGrain, which stay null until the copy's own wake step finds them.
// Since the list is written by hand, a new field must be added here too, or copies silently get
// its default.
SettingsMenu::SettingsMenu(const SettingsMenu& other)
    : dl::Behaviour(other),
      previousMenu(other.previousMenu),
      isOpen(other.isOpen),
      volume(other.volume),
      bloomUI(other.bloomUI),
      filmGrainUI(other.filmGrainUI),
      audioMixer(other.audioMixer),
      MasterSlider(other.MasterSlider),
      SfxSlider(other.SfxSlider),
      musicSlider(other.musicSlider),
      ambienceSlider(other.ambienceSlider),
      displayModeUI(other.displayModeUI),
      vsyncUI(other.vsyncUI),
      captionsUI(other.captionsUI),
      flickerReductionUI(other.flickerReductionUI),
      pauseOnFocusLossUI(other.pauseOnFocusLossUI),
      brightnessSlider(other.brightnessSlider),
      cameraShakeSlider(other.cameraShakeSlider) {}

dl::SettingsStore& SettingsMenu::store() const { return dl::settingsStore(context()); }

// Caches pointers into the volume's profile. They are valid only as long as the volume is, so they
// should be read through bloomSwitch and filmGrainSwitch, which test the volume first.
void SettingsMenu::findEffects() {
  _bloom = volume ? &volume->profile.bloom : nullptr;
  _filmGrain = volume ? &volume->profile.filmGrain : nullptr;
}

// The profile lives in the volume: once the volume is gone there is nothing to switch.
bool* SettingsMenu::bloomSwitch() const { return volume && _bloom ? &_bloom->on : nullptr; }
bool* SettingsMenu::filmGrainSwitch() const { return volume && _filmGrain ? &_filmGrain->on : nullptr; }

// The order matters: GetSettings applies the stored values through the mixer and the effect
// pointers, so both must be in place. Run earlier, it would still set the controls, but the sound
// and picture would keep their old state.
void SettingsMenu::onWake() {
  if (!audioMixer)
    if (auto* audio = context().service<dl::AudioSystem>()) audioMixer = &audio->mixer();
  findEffects();
  GetSettings();
}

// Subscribes before looking at isOpen, so a panel that stays open has working controls too.
void SettingsMenu::onCreate() {
  subscribe(bloomUI, &SettingsMenu::OnBloomChange);
  subscribe(filmGrainUI, &SettingsMenu::OnFilmGrainChange);
  subscribe(MasterSlider, &SettingsMenu::ChangeMasterVolume);
  subscribe(SfxSlider, &SettingsMenu::ChangeSFXVolume);
  subscribe(musicSlider, &SettingsMenu::ChangeMusicVolume);
  subscribe(ambienceSlider, &SettingsMenu::ChangeAmbienceVolume);
  subscribe(displayModeUI, &SettingsMenu::OnDisplayModeChange);
  subscribe(vsyncUI, &SettingsMenu::OnVSyncChange);
  subscribe(captionsUI, &SettingsMenu::OnCaptionsChange);
  subscribe(flickerReductionUI, &SettingsMenu::OnFlickerReductionChange);
  subscribe(pauseOnFocusLossUI, &SettingsMenu::OnPauseOnFocusLossChange);
  subscribe(brightnessSlider, &SettingsMenu::ChangeBrightness);
  subscribe(cameraShakeSlider, &SettingsMenu::ChangeCameraShake);
  // A menu that opened the panel before this first start step keeps it open.
  if (isOpen) return;
  object().setActive(false);
  isOpen = false;
}

// A control that is not set is skipped, which lets a panel go without it. The overloads differ by
// value type: drop-downs report an option index as int, sliders a position as float.
void SettingsMenu::subscribe(const dl::Handle<dl::UiDropdown>& ui, void (SettingsMenu::*handler)(int)) {
  if (ui) ui->OnValueChanged.subscribe(*this, [this, handler](dl::Component*, const int& v) { (this->*handler)(v); });
}

void SettingsMenu::subscribe(const dl::Handle<dl::UiSlider>& ui, void (SettingsMenu::*handler)(float)) {
  if (ui) ui->OnValueChanged.subscribe(*this, [this, handler](dl::Component*, const float& v) { (this->*handler)(v); });
}

void SettingsMenu::GetSettings() {
  namespace s = settings;
  const dl::SettingsStore& stored = store();
  // The controls are set silently: nothing is subscribed to them yet, and level data
  // bindings must not write the values straight back.
  const int bloom = stored.getInt(s::kBloom, 0);
  // With nothing stored the option is 0, which switches the effect on.
  switchByOption(bloomSwitch(), bloom);
  if (bloomUI) bloomUI->setValueSilently(bloom);
  const int grain = stored.getInt(s::kFilmGrain, 0);
  switchByOption(filmGrainSwitch(), grain);
  if (filmGrainUI) filmGrainUI->setValueSilently(grain);

  readVolume("Master", s::kMasterVolume, MasterSlider);
  readVolume("SFX", s::kSfxVolume, SfxSlider);
  readVolume("Music", s::kMusicVolume, musicSlider);
  readVolume("Ambience", s::kAmbienceVolume, ambienceSlider);

  // These options are only shown here, not applied. A missing entry selects option 0 in the
  // drop-downs, the default brightness, and a camera shake of 1.
  if (displayModeUI) displayModeUI->setValueSilently(stored.getInt(s::kDisplayMode, 0));
  if (vsyncUI) vsyncUI->setValueSilently(stored.getInt(s::kVSync, 0));
  if (captionsUI) captionsUI->setValueSilently(stored.getInt(s::kCaptions, 0));
  if (flickerReductionUI) flickerReductionUI->setValueSilently(stored.getInt(s::kFlickerReduction, 0));
  if (pauseOnFocusLossUI) pauseOnFocusLossUI->setValueSilently(stored.getInt(s::kPauseOnFocusLoss, 0));
  if (brightnessSlider) brightnessSlider->setValueSilently(stored.getFloat(s::kBrightness, s::kBrightnessDefault));
  if (cameraShakeSlider) cameraShakeSlider->setValueSilently(stored.getFloat(s::kCameraShake, 1));
}

// The store holds the mixer level, not the slider position. The mixer takes the level as it is and
// the slider its converted form; a group with no entry gets level 0.
void SettingsMenu::readVolume(const char* group, const char* key, const dl::Handle<dl::UiSlider>& slider) {
  const float level = store().getFloat(key, 0);
  if (audioMixer) audioMixer->setLevel(group, level);
  if (slider) slider->setValueSilently(settings::sliderOfLevel(level));
}

// Undoes what the opening menu did: clears the flag that menu set and brings back the panel it
// hid. With no previousMenu the panel just closes.
void SettingsMenu::CloseSettings() {
  isOpen = false;
  if (previousMenu) previousMenu->setActive(true);
  object().setActive(false);
}

// The option is stored even when there is no effects volume, so a choice made in such a scene
// takes effect in the next one that has a volume. An option such as 2 is stored too but switches
// nothing.
void SettingsMenu::OnBloomChange(int option) {
  switchByOption(bloomSwitch(), option);
  store().setInt(settings::kBloom, option);
}

void SettingsMenu::OnFilmGrainChange(int option) {
  switchByOption(filmGrainSwitch(), option);
  store().setInt(settings::kFilmGrain, option);
}

// The counterpart of readVolume: the position becomes a level first, and the same level goes to
// mixer and store. Storing the raw position instead would make readVolume convert it a second time
// on the next load.
void SettingsMenu::changeVolume(const char* group, const char* key, float vol) {
  const float level = settings::levelOfSlider(vol);
  if (audioMixer) audioMixer->setLevel(group, level);
  store().setFloat(key, level);
}

void SettingsMenu::ChangeMasterVolume(float vol) { changeVolume("Master", settings::kMasterVolume, vol); }
void SettingsMenu::ChangeSFXVolume(float vol) { changeVolume("SFX", settings::kSfxVolume, vol); }
void SettingsMenu::ChangeMusicVolume(float vol) { changeVolume("Music", settings::kMusicVolume, vol); }
void SettingsMenu::ChangeAmbienceVolume(float vol) { changeVolume("Ambience", settings::kAmbienceVolume, vol); }

// The program and the systems these options govern read them from the store and hear
// each change through its change listener.
void SettingsMenu::OnDisplayModeChange(int option) { store().setInt(settings::kDisplayMode, option); }
void SettingsMenu::OnVSyncChange(int option) { store().setInt(settings::kVSync, option); }
void SettingsMenu::OnCaptionsChange(int option) { store().setInt(settings::kCaptions, option); }
void SettingsMenu::OnFlickerReductionChange(int option) { store().setInt(settings::kFlickerReduction, option); }
void SettingsMenu::OnPauseOnFocusLossChange(int option) { store().setInt(settings::kPauseOnFocusLoss, option); }

// Values beyond the limits are stored as the nearest limit, so readers of the store get a
// brightness in range from here whatever the slider's own range is.
void SettingsMenu::ChangeBrightness(float gamma) {
  store().setFloat(settings::kBrightness, std::clamp(gamma, settings::kBrightnessMin, settings::kBrightnessMax));
}

// Stored as a strength from 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
void SettingsMenu::ChangeCameraShake(float strength) {
  store().setFloat(settings::kCameraShake, std::clamp(strength, 0.0f, 1.0f));
}

// audioMixer is not among the described fields; onWake fills it from the audio service when it is
// null.
void SettingsMenu::describe(dl::TypeBuilder<SettingsMenu>& t) {
  t.field("previousMenu", &SettingsMenu::previousMenu);
  t.field("isOpen", &SettingsMenu::isOpen);
  t.field("volume", &SettingsMenu::volume);
  t.field("bloomUI", &SettingsMenu::bloomUI);
  t.field("filmGrainUI", &SettingsMenu::filmGrainUI);
  t.field("MasterSlider", &SettingsMenu::MasterSlider);
  t.field("SfxSlider", &SettingsMenu::SfxSlider);
  t.field("musicSlider", &SettingsMenu::musicSlider);
  t.field("ambienceSlider", &SettingsMenu::ambienceSlider);
  t.field("displayModeUI", &SettingsMenu::displayModeUI);
  t.field("vsyncUI", &SettingsMenu::vsyncUI);
  t.field("captionsUI", &SettingsMenu::captionsUI);
  t.field("flickerReductionUI", &SettingsMenu::flickerReductionUI);
  t.field("pauseOnFocusLossUI", &SettingsMenu::pauseOnFocusLossUI);
  t.field("brightnessSlider", &SettingsMenu::brightnessSlider);
  t.field("cameraShakeSlider", &SettingsMenu::cameraShakeSlider);
  t.method("CloseSettings", &SettingsMenu::CloseSettings);
  t.method("OnBloomChange", &SettingsMenu::OnBloomChange);
  t.method("OnFilmGrainChange", &SettingsMenu::OnFilmGrainChange);
  t.method("ChangeMasterVolume", &SettingsMenu::ChangeMasterVolume);
  t.method("ChangeSFXVolume", &SettingsMenu::ChangeSFXVolume);
  t.method("ChangeMusicVolume", &SettingsMenu::ChangeMusicVolume);
  t.method("ChangeAmbienceVolume", &SettingsMenu::ChangeAmbienceVolume);
  t.method("OnDisplayModeChange", &SettingsMenu::OnDisplayModeChange);
  t.method("OnVSyncChange", &SettingsMenu::OnVSyncChange);
  t.method("OnCaptionsChange", &SettingsMenu::OnCaptionsChange);
  t.method("OnFlickerReductionChange", &SettingsMenu::OnFlickerReductionChange);
  t.method("OnPauseOnFocusLossChange", &SettingsMenu::OnPauseOnFocusLossChange);
  t.method("ChangeBrightness", &SettingsMenu::ChangeBrightness);
  t.method("ChangeCameraShake", &SettingsMenu::ChangeCameraShake);
}

}  // namespace game
