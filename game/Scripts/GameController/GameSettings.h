// The names of the game's persisted settings, what their values mean, and the conversion
// between a volume slider (linear gain) and the level stored for it (decibels).
//
// Drop-down choices are stored as the option's index. The six keys of the settings panel
// come first; the player-comfort options after them live in the same store.
#pragma once

#include <cmath>
#include <cstdint>

namespace game::settings {

// --- the settings panel's six keys ---
// Drop-down option: 0 on, 1 off; anything else is kept but switches nothing.
inline constexpr const char* kBloom = "Bloom";
inline constexpr const char* kFilmGrain = "FilmGrain";
// Levels in decibels; 0 (full level) when missing.
inline constexpr const char* kMasterVolume = "Master Volume";
inline constexpr const char* kSfxVolume = "SFX Volume";
inline constexpr const char* kMusicVolume = "Music Volume";
inline constexpr const char* kAmbienceVolume = "Ambience Volume";

// --- comfort and display options ---
// 0 windowed, 1 borderless, 2 fullscreen; 0 when missing.
inline constexpr const char* kDisplayMode = "Display Mode";
// Option 0 on, 1 off, like the effects; on when missing.
inline constexpr const char* kVSync = "VSync";
inline constexpr const char* kCaptions = "Captions";
// Older settings files kept the telephone's own switch here (0 off, anything else on); it
// still counts while "Captions" is missing.
inline constexpr const char* kOldCaptions = "captions";
inline constexpr const char* kPauseOnFocusLoss = "Pause On Focus Loss";
// Option 0 off, 1 on ("reduce flicker" is something a player switches on); off when missing.
inline constexpr const char* kFlickerReduction = "Flicker Reduction";
// Display gamma: 1 leaves the picture as drawn, above 1 brightens the shadows.
inline constexpr const char* kBrightness = "Brightness";
inline constexpr float kBrightnessMin = 0.5f, kBrightnessMax = 2.0f, kBrightnessDefault = 1.0f;
// Camera shake strength, 0 (none) to 1 (full); 1 when missing.
inline constexpr const char* kCameraShake = "Camera Shake";

// --- the accessibility page ---
// 0 small, 1 medium, 2 large; medium when missing.
inline constexpr const char* kCaptionSize = "Caption Size";
// What happens to the sound while the window is in the background: 0 muted, 1 lowered,
// 2 unchanged; muted when missing.
inline constexpr const char* kBackgroundSound = "Background Sound";
// The sound output: 0 the system's default, else the deviceKey of an OpenAL device name
// (names are text, and the store keeps numbers).
inline constexpr const char* kOutputDevice = "Output Device";
// 0: 30, 1: 60, 2: 120, 3: 240 frames a second, 4: no cap; 240 when missing.
inline constexpr const char* kFrameCap = "Frame Cap";
// HUD and menu text: 0 as designed, 1 larger, 2 largest; as designed when missing.
inline constexpr const char* kTextSize = "Text Size";
// The window's place and size in windowed mode, written as the player moves or resizes
// it; the next run opens there.
inline constexpr const char* kWindowX = "Window X";
inline constexpr const char* kWindowY = "Window Y";
inline constexpr const char* kWindowWidth = "Window Width";
inline constexpr const char* kWindowHeight = "Window Height";

// Volume sliders start here, not at 0: log10 of 0 is minus infinity, and 0.0001 is
// already -80 dB, where the mixer is silent.
inline constexpr float kMinVolumeSlider = 0.0001f;

// Slider to level: log10 in double precision, rounded to single, times 20 in single.
// Values below the slider's floor (and NaN) count as the floor.
inline float levelOfSlider(float gain) {
  if (!(gain >= kMinVolumeSlider)) gain = kMinVolumeSlider;
  const float log10Gain = static_cast<float>(std::log10(static_cast<double>(gain)));
  return 20.0f * log10Gain;
}

// Level to slider: L / 20 in single precision, the power in double, rounded to single.
inline float sliderOfLevel(float db) {
  const float exponent = db / 20.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

}  // namespace game::settings
