// The settings panel: sliders to decibels and back, the on/off choices, first runs, and
// what a later scene (or run) reads back.
#include <cmath>

#include "game/Scripts/GameController/GameSettings.h"
#include "menu_fixture.h"

namespace {

using menutest::MenuTest;
namespace keys = game::settings;

struct VolumeControl {
  const char* slider;
  const char* group;
  const char* key;
};
const VolumeControl kVolumes[] = {{"Canvas/Settings/Master", "Master", keys::kMasterVolume},
                                  {"Canvas/Settings/Sfx", "SFX", keys::kSfxVolume},
                                  {"Canvas/Settings/Music", "Music", keys::kMusicVolume},
                                  {"Canvas/Settings/Ambience", "Ambience", keys::kAmbienceVolume}};

TEST(VolumeConversion, FollowsTheStatedPrecisionAndStaysFiniteAtTheFloor) {
  // 20 * log10(0.5) with the logarithm rounded to single precision before the product.
  const float expected = 20.0f * static_cast<float>(std::log10(0.5));
  EXPECT_EQ(keys::levelOfSlider(0.5f), expected);
  EXPECT_NEAR(expected, -6.0206f, 1e-4f);
  EXPECT_EQ(keys::levelOfSlider(1), 0.0f);
  EXPECT_NEAR(keys::levelOfSlider(keys::kMinVolumeSlider), -80.0f, 1e-3f);
  // A slider at 0 (or a broken value) must not become minus infinity or NaN in the store.
  EXPECT_EQ(keys::levelOfSlider(0), keys::levelOfSlider(keys::kMinVolumeSlider));
  EXPECT_EQ(keys::levelOfSlider(std::nanf("")), keys::levelOfSlider(keys::kMinVolumeSlider));
  for (float v : {0.5f, 0.25f, 0.001f, 0.8f, 1.0f})
    EXPECT_NEAR(keys::sliderOfLevel(keys::levelOfSlider(v)), v, v * 1e-6f);
}

TEST_F(MenuTest, ASliderAtHalfStoresAboutMinusSixDecibelsAndReadsBackToHalf) {
  load("MainMenu");
  frames(1);
  click("Canvas/Menu/Options");
  frames(1);
  for (const VolumeControl& v : kVolumes) {
    SCOPED_TRACE(v.key);
    at<dl::UiSlider>(v.slider).setValue(0.5f);
    EXPECT_NEAR(store->getFloat(v.key, 99), -6.0206f, 1e-4f);
    EXPECT_NEAR(*mixer->level(v.group), -6.0206f, 1e-4f);
  }
  // The next run: a fresh store on the same folder, and the level's own panel.
  openStore();
  mixer->setLevel("Music", 0);
  load("Level_1");
  frames(1);
  for (const VolumeControl& v : kVolumes) {
    SCOPED_TRACE(v.key);
    EXPECT_NEAR(at<dl::UiSlider>(v.slider).value, 0.5f, 1e-6f);
    EXPECT_NEAR(*mixer->level(v.group), -6.0206f, 1e-4f);
  }
}

TEST_F(MenuTest, WithNothingStoredEveryGroupIsAtZeroDecibelsAndEverySliderAtOne) {
  for (const VolumeControl& v : kVolumes) mixer->setLevel(v.group, -30);
  load("MainMenu");
  frames(1);
  for (const VolumeControl& v : kVolumes) {
    SCOPED_TRACE(v.key);
    EXPECT_EQ(*mixer->level(v.group), 0.0f);
    EXPECT_EQ(at<dl::UiSlider>(v.slider).value, 1.0f);  // the scene file said 0.3
  }
  auto& effects = at<dl::EffectsVolume>("Effects");
  EXPECT_TRUE(effects.profile.bloom.on);
  EXPECT_TRUE(effects.profile.filmGrain.on);
  // Showing the stored values wrote nothing back.
  EXPECT_FALSE(store->has(keys::kMasterVolume));
  EXPECT_FALSE(std::filesystem::exists(store->file()));
}

TEST_F(MenuTest, OnOffChoicesSwitchTheEffectsAndOtherOptionsAreStoredButSwitchNothing) {
  load("MainMenu");
  frames(1);
  auto& effects = at<dl::EffectsVolume>("Effects");
  auto& settings = at<game::SettingsMenu>("Canvas/Settings");
  struct Step {
    int option;
    bool on;
  };
  for (Step s : {Step{1, false}, Step{7, false}, Step{0, true}, Step{-3, true}}) {
    SCOPED_TRACE(s.option);
    settings.OnBloomChange(s.option);
    settings.OnFilmGrainChange(s.option);
    EXPECT_EQ(effects.profile.bloom.on, s.on);
    EXPECT_EQ(effects.profile.filmGrain.on, s.on);
    EXPECT_EQ(store->getInt(keys::kBloom, 99), s.option);
    EXPECT_EQ(store->getInt(keys::kFilmGrain, 99), s.option);
  }

  // The drop-downs reach the handlers; a stored "off" is applied in the next scene.
  at<dl::UiDropdown>("Canvas/Settings/Bloom").setValue(1);
  EXPECT_FALSE(effects.profile.bloom.on);
  store->setInt(keys::kFilmGrain, 5);
  load("Level_1");
  frames(1);
  auto& levelEffects = at<dl::EffectsVolume>("Effects");
  EXPECT_FALSE(levelEffects.profile.bloom.on);
  EXPECT_TRUE(levelEffects.profile.filmGrain.on);  // 5 leaves the level's own setting
  EXPECT_EQ(at<dl::UiDropdown>("Canvas/Settings/Bloom").value, 1);
}

TEST_F(MenuTest, TheLevelAppliesStoredSettingsAtItsStartAndItsPanelStillOpens) {
  // The pause menu's start step closes this panel whatever the order of the two start
  // steps; the player's choices must hold from the level's first frame all the same.
  store->setInt(keys::kBloom, 1);
  store->setFloat(keys::kSfxVolume, -20);
  load("Level_1");
  frames(1);
  EXPECT_FALSE(at<dl::EffectsVolume>("Effects").profile.bloom.on);
  EXPECT_EQ(*mixer->level("SFX"), -20.0f);
  EXPECT_FALSE(scene().find("Canvas/Settings")->activeSelf());

  tapEscape();
  click("Canvas/Pause/Buttons/Options");
  frames(2);
  EXPECT_TRUE(scene().find("Canvas/Settings")->activeSelf());
  EXPECT_TRUE(at<game::SettingsMenu>("Canvas/Settings").isOpen);
  EXPECT_FALSE(scene().find("Canvas/Pause")->activeSelf());
}

}  // namespace
