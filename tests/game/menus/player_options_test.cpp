// What the stored comfort and display options read as, for the code that acts on them.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine_context.h"
#include "engine/settings/settings_store.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"

namespace {

namespace s = game::settings;

// An empty option means no key is written. An empty mode or vsync means the reader should report
// no known meaning, leaving the caller to change nothing; the three bools have no such state and
// fall back to their defaults.
struct Stored {
  const char* name;
  std::optional<int> option;  // the same drop-down value in every on/off and mode key
  std::optional<dl::DisplayMode> mode;
  std::optional<bool> vsync;
  bool captions, pauseOnFocusLoss, flickerReduction;
};

TEST(PlayerOptions, DropDownValuesReadAsTheirMeaningAndUnknownOnesSwitchNothing) {
  // Only 1 moves the plain switches from their defaults: captions and pausing go off, flicker
  // reduction goes on. So 2 is a valid display mode but an unknown vsync value, and leaves
  // captions on.
  const Stored cases[] = {
      {"nothing stored", std::nullopt, dl::DisplayMode::Windowed, true, true, true, false},
      {"option 0", 0, dl::DisplayMode::Windowed, true, true, true, false},
      {"option 1", 1, dl::DisplayMode::Borderless, false, false, false, true},
      {"option 2", 2, dl::DisplayMode::Fullscreen, std::nullopt, true, true, false},
      {"option 7", 7, std::nullopt, std::nullopt, true, true, false},
      {"option -1", -1, std::nullopt, std::nullopt, true, true, false},
  };
  for (const Stored& c : cases) {
    // A new context and store for each case, so no key from the case before is left to be read.
    dl::EngineContext ctx;
    dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
    if (c.option)
      for (const char* key : {s::kDisplayMode, s::kVSync, s::kCaptions, s::kPauseOnFocusLoss, s::kFlickerReduction})
        store.setInt(key, *c.option);
    EXPECT_EQ(s::displayMode(ctx), c.mode) << c.name;
    EXPECT_EQ(s::vsyncOn(ctx), c.vsync) << c.name;
    EXPECT_EQ(s::captionsOn(ctx), c.captions) << c.name;
    EXPECT_EQ(s::pauseOnFocusLoss(ctx), c.pauseOnFocusLoss) << c.name;
    EXPECT_EQ(s::flickerReduction(ctx), c.flickerReduction) << c.name;
    // A scale of 1 leaves the flicker at full depth, so it must be exactly 1 whenever reduction is
    // off.
    EXPECT_EQ(s::flickerDepthScale(ctx), c.flickerReduction ? s::kReducedFlickerDepth : 1.0f) << c.name;
    // The way back from mode to option is checked for 0, 1 and 2 only: "nothing stored" has no
    // option to compare, and 7 and -1 have no mode.
    if (c.mode && c.option) {
      EXPECT_EQ(s::displayModeOption(*c.mode), *c.option) << c.name;
    }
  }
}

TEST(PlayerOptions, BrightnessAndShakeStayInTheirRangesAndTakeWholeNumbersToo) {
  dl::EngineContext ctx;
  dl::SettingsStore& store = ctx.provide(dl::SettingsStore::inMemory(ctx.log));
  // With nothing stored, both read as the neutral 1.
  EXPECT_EQ(s::brightnessGamma(ctx), 1.0f);
  EXPECT_EQ(s::cameraShakeStrength(ctx), 1.0f);
  store.setFloat(s::kBrightness, 1.6f);
  store.setFloat(s::kCameraShake, 0.25f);
  EXPECT_EQ(s::brightnessGamma(ctx), 1.6f);
  EXPECT_EQ(s::cameraShakeStrength(ctx), 0.25f);
  // Values outside the range are pulled to the nearest limit when read, not rejected: 9 gives the
  // maximum brightness, and -3 gives no shake.
  store.setFloat(s::kBrightness, 9);
  store.setFloat(s::kCameraShake, -3);
  EXPECT_EQ(s::brightnessGamma(ctx), s::kBrightnessMax);
  EXPECT_EQ(s::cameraShakeStrength(ctx), 0.0f);
  store.setFloat(s::kBrightness, 0.1f);
  EXPECT_EQ(s::brightnessGamma(ctx), s::kBrightnessMin);
  store.setInt(s::kCameraShake, 0);  // a hand-edited file with a whole number
  // The whole number replaces the 0.1 stored under the same key and must read as 2.0, not as the
  // default 1 or the minimum.
  store.setInt(s::kBrightness, 2);
  EXPECT_EQ(s::cameraShakeStrength(ctx), 0.0f);
  EXPECT_EQ(s::brightnessGamma(ctx), 2.0f);
}

}  // namespace
