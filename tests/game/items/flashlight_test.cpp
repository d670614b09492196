// The flashlight: the switch rules with and without batteries, the detector told at the
// press, the drift's bounds, the battery-change flicker outliving a switch-off, and the
// battery drain over light time only, ending in the dark when the last battery runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "items_fixture.h"

namespace dltest {
namespace {

constexpr const char* kClick = "sounds/player/flashlight_click.wav";

TEST(FlashLight, SwitchRules) {
  struct Case {
    const char* what;
    bool startOn;
    float batteries;
    bool on;
    bool click;
  };
  const Case cases[] = {
      {"off without batteries: nothing, not even a click", false, 0, false, false},
      {"off with a battery: on", false, 1, true, true},
      {"off with part of a battery: on", false, 0.5f, true, true},
      {"on with batteries: off", true, 3, false, true},
      {"on with none left: off", true, 0, false, true},
  };
  for (const Case& c : cases) {
    PickupsRoom room;
    room.flashLight->perbatteryTime = 100;
    if (c.startOn) room.flashlightButton();
    room.flashLight->currBatteries = c.batteries;
    const int clicksBefore = room.played(kClick);
    room.flashlightButton();
    EXPECT_EQ(room.flashLight->isEnabled, c.on) << c.what;
    EXPECT_EQ(room.detect->isFlashLightOn, c.on) << c.what;
    EXPECT_EQ(room.played(kClick) - clicksBefore, c.click ? 1 : 0) << c.what;
  }
}

TEST(FlashLight, WithNoBatteriesAPickedUpBatteryLetsTheSamePressSwitchOn) {
  PickupsRoom room;
  room.flashLight->currBatteries = 0;
  room.flashlightButton();
  EXPECT_FALSE(room.flashLight->isEnabled);
  room.placeAt({1.5f, 0, 0});  // BatteryA only
  room.interact();
  room.flashlightButton();
  EXPECT_TRUE(room.flashLight->isEnabled);
}

TEST(FlashLight, TheDetectorKnowsAtThePressWhileTheLightsStillRise) {
  PickupsRoom room;
  room.world.devices->press("<Keyboard>/f");
  room.world.frame();
  EXPECT_TRUE(room.detect->isFlashLightOn);
  EXPECT_TRUE(room.detect->isInLight) << "the detector's own frame step ran after the press";
  EXPECT_LT(room.beam->intensity, 0.5f);
}

TEST(FlashLight, DriftStaysBetweenItsFloorAndOneWhateverTheFullIntensity) {
  PickupsRoom room;
  room.flashLight->perbatteryTime = 100;
  room.flashLight->maxIntensity = 3;
  room.flashlightButton();
  room.world.seconds(0.3f);  // the first drift tween has taken over from the switch
  float low = 1, high = 0;
  for (int i = 0; i < 300; ++i) {
    room.world.frame();
    for (const dl::LightEmitter* l : {room.beam, room.glow}) {
      low = std::min(low, l->intensity);
      high = std::max(high, l->intensity);
    }
  }
  EXPECT_GE(low, 0.4f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.6f) << "it drifts over the whole span";
  EXPECT_GT(high, 0.8f);
}

// With flicker reduction on, the drift and the battery-change flashes keep to a quarter
// of their depth and to legs of at least kReducedFlickerLeg: no more than 3 dips a second.
TEST(FlashLight, FlickerReductionLimitsTheDriftAndTheBatteryFlashes) {
  PickupsRoom room;  // drift every 0.1 s down to 0.4, flashes of 0.1 s legs down to 0
  room.world.settingsStore->setInt(game::settings::kFlickerReduction, 1);
  room.flashLight->currBatteries = 5;
  room.flashlightButton();
  room.world.seconds(0.6f);  // the switch tween is over
  std::vector<float> beam;
  for (int i = 0; i < 240; ++i) {  // four battery changes
    room.world.frame();
    beam.push_back(room.beam->intensity);
  }
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 1);
  EXPECT_GE(*std::min_element(beam.begin(), beam.end()), 1 - game::settings::kReducedFlickerDepth - 1e-5f);
  // Turns from falling to rising: at most 3 within any 60 frames.
  std::vector<int> bottoms;
  for (int i = 1; i + 1 < static_cast<int>(beam.size()); ++i)
    if (beam[i] < beam[i - 1] && beam[i] <= beam[i + 1]) bottoms.push_back(i);
  ASSERT_GE(bottoms.size(), 4u) << "it still flickers";
  for (std::size_t i = 3; i < bottoms.size(); ++i) EXPECT_GT(bottoms[i] - bottoms[i - 3], 60) << "bottom " << i;
}

TEST(FlashLight, SwitchedOffDuringTheBatteryChangeFlickerTheLightsEndAtFullWhileOff) {
  PickupsRoom room;
  room.flashLight->currBatteries = 2;
  room.flashLight->maxIntensity = 0.9f;
  // Legs longer than a third of the switch tween, so the flicker's last leg ends after
  // the switch-off's tween and has the last word.
  room.flashLight->flashesDelay = 0.3f;
  room.flashlightButton();
  room.world.seconds(1.0f);  // the first battery is used up
  ASSERT_TRUE(room.flashLight->isFlickering());
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 1);
  room.flashlightButton();
  ASSERT_FALSE(room.flashLight->isEnabled);
  room.world.seconds(1.5f);
  EXPECT_FALSE(room.flashLight->isFlickering());
  EXPECT_FALSE(room.flashLight->isEnabled);
  EXPECT_FALSE(room.detect->isFlashLightOn);
  EXPECT_FLOAT_EQ(room.beam->intensity, 0.9f);
  EXPECT_FLOAT_EQ(room.glow->intensity, 0.9f);
}

TEST(FlashLight, BatteriesLastTheirTimeOfLightAndTheLastOneEndsInTheDark) {
  PickupsRoom room;  // one battery of 1 s
  room.flashLight->currBatteries = 2;
  room.flashlightButton();
  room.world.seconds(0.5f);
  room.flashlightButton();
  room.world.seconds(5);  // off: no drain
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 2);
  room.flashlightButton();
  room.world.seconds(0.45f);  // the first battery's second half
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 1);
  EXPECT_TRUE(room.flashLight->isEnabled) << "a spare battery: it flickers and stays on";
  room.world.seconds(0.9f);
  EXPECT_TRUE(room.flashLight->isEnabled);
  const int clicks = room.played(kClick);
  room.world.seconds(0.2f);  // the second battery runs out
  EXPECT_FLOAT_EQ(room.flashLight->currBatteries, 0);
  EXPECT_FALSE(room.flashLight->isEnabled);
  EXPECT_FALSE(room.detect->isFlashLightOn);
  EXPECT_EQ(room.played(kClick), clicks) << "it dies without a click";
  room.world.seconds(1);
  EXPECT_FLOAT_EQ(room.beam->intensity, 0) << "dark, with no flicker back to full";
  EXPECT_FALSE(room.detect->isInLight);
  room.flashlightButton();
  EXPECT_FALSE(room.flashLight->isEnabled);
}

}  // namespace
}  // namespace dltest
