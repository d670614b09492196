/*
 * Turns the raw numbers of the settings store into values the rest of the game can use directly.
 * Small helpers deal with missing, unknown or out-of-range entries, and the public functions add
 * each key's default and meaning. Nothing is cached, so a changed setting shows at the next call.
 */
#include "game/Scripts/GameController/PlayerOptions.h"

#include <algorithm>
#include <iterator>

#include "engine/settings/settings_store.h"
#include "game/Scripts/GameController/GameSettings.h"

namespace game::settings {

namespace {

// Drop-downs whose option 0 means on and 1 off.
std::optional<bool> onOffOption(dl::EngineContext& ctx, const char* key) {
  switch (dl::settingsStore(ctx).getInt(key, 0)) {
    case 0:
      return true;
    case 1:
      return false;
    default:
      // No value, as opposed to off, lets each caller decide what an unknown number means:
      // captions and focus pause fall back to on, while vsyncOn passes the gap along.
      return std::nullopt;
  }
}

// A float setting; a whole number (a hand-edited file) counts as well.
float number(dl::EngineContext& ctx, const char* key, float fallback) {
  const dl::SettingsStore& store = dl::settingsStore(ctx);
  // The float is tried first, then the integer, so a brightness stored as a whole 2 still reads as
  // 2.0.
  if (auto f = store.findFloat(key)) return *f;
  if (auto i = store.findInt(key)) return static_cast<float>(*i);
  return fallback;
}

// A drop-down's option below `count`; the default for a missing or unknown one.
std::size_t choice(dl::EngineContext& ctx, const char* key, std::size_t count, std::size_t fallback) {
  const std::int32_t option = dl::settingsStore(ctx).getInt(key, static_cast<std::int32_t>(fallback));
  // Testing for a negative before the cast matters, since -1 as an unsigned size would be huge.
  // With count 3, option 2 is kept while 3 and -1 give the fallback.
  return option >= 0 && static_cast<std::size_t>(option) < count ? static_cast<std::size_t>(option) : fallback;
}

}  // namespace

std::optional<dl::DisplayMode> displayMode(dl::EngineContext& ctx) {
  switch (dl::settingsStore(ctx).getInt(kDisplayMode, 0)) {
    case 0:
      return dl::DisplayMode::Windowed;
    case 1:
      return dl::DisplayMode::Borderless;
    case 2:
      return dl::DisplayMode::Fullscreen;
    default:
      return std::nullopt;
  }
}

std::int32_t displayModeOption(dl::DisplayMode mode) {
  switch (mode) {
    case dl::DisplayMode::Windowed:
      return 0;
    case dl::DisplayMode::Borderless:
      return 1;
    case dl::DisplayMode::Fullscreen:
      return 2;
  }
  return 0;
}

std::optional<bool> vsyncOn(dl::EngineContext& ctx) { return onOffOption(ctx, kVSync); }

float brightnessGamma(dl::EngineContext& ctx) {
  return std::clamp(number(ctx, kBrightness, kBrightnessDefault), kBrightnessMin, kBrightnessMax);
}

float cameraShakeStrength(dl::EngineContext& ctx) { return std::clamp(number(ctx, kCameraShake, 1), 0.0f, 1.0f); }

bool captionsOn(dl::EngineContext& ctx) {
  const dl::SettingsStore& store = dl::settingsStore(ctx);
  // The old key counts only while the new one is absent; once "Captions" is stored, the old value
  // is ignored.
  if (!store.has(kCaptions) && store.has(kOldCaptions)) return store.getInt(kOldCaptions, 1) != 0;
  return onOffOption(ctx, kCaptions).value_or(true);
}

float captionFontSize(dl::EngineContext& ctx) {
  return kCaptionFontSizes[choice(ctx, kCaptionSize, std::size(kCaptionFontSizes), 1)];
}

float backgroundGain(dl::EngineContext& ctx) {
  switch (choice(ctx, kBackgroundSound, 3, 0)) {
    case 0:
      return 0;
    case 1:
      return kLoweredBackgroundGain;
    default:
      return 1;
  }
}

std::int32_t outputDeviceKey(dl::EngineContext& ctx) { return dl::settingsStore(ctx).getInt(kOutputDevice, 0); }

std::int32_t deviceKey(std::string_view name) {
  // FNV-1a, kept away from 0, which means the default device.
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits of
    // the hash and make the key depend on the platform's char type.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  if (hash == 0) hash = 1;
  // Hashes above the signed range come out as negative keys, which are as valid as positive ones.
  return static_cast<std::int32_t>(hash);
}

std::optional<int> frameCap(dl::EngineContext& ctx) {
  // One more option than there are caps: the index just past the table stands for no cap and must
  // be caught before the lookup below.
  const std::size_t option = choice(ctx, kFrameCap, std::size(kFrameCaps) + 1, 3);
  if (option == std::size(kFrameCaps)) return std::nullopt;
  return kFrameCaps[option];
}

float textScale(dl::EngineContext& ctx) { return kTextScales[choice(ctx, kTextSize, std::size(kTextScales), 0)]; }

bool pauseOnFocusLoss(dl::EngineContext& ctx) { return onOffOption(ctx, kPauseOnFocusLoss).value_or(true); }

// Here 1 means on, the reverse of the options read through onOffOption.
bool flickerReduction(dl::EngineContext& ctx) { return dl::settingsStore(ctx).getInt(kFlickerReduction, 0) == 1; }

float flickerDepthScale(dl::EngineContext& ctx) { return flickerReduction(ctx) ? kReducedFlickerDepth : 1.0f; }

float flickerBottom(dl::EngineContext& ctx, float steady, float low) {
  // Scales the dip and leaves the steady level alone: from 1 down to 0.2, a scale of 1 gives 0.2
  // and a scale of 0.5 would give 0.6.
  return steady - (steady - low) * flickerDepthScale(ctx);
}

float flickerLeg(dl::EngineContext& ctx, float seconds) {
  // Reduction only lengthens legs that are too short; slower ones keep their time.
  return flickerReduction(ctx) ? std::max(seconds, kReducedFlickerLeg) : seconds;
}

}  // namespace game::settings
