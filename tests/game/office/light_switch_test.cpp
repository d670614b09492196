// LightSwitch and SoundScare: the lamps follow `isOn` from the start, each use in reach
// flips them with a click and an event, the scare goes off on the first use only, and the
// background volume is the switch's only where a background clip is set.
#include "office_fixture.h"

namespace dltest {
namespace {

constexpr const char* kClick = "sounds/environment/light_switch.wav";
constexpr const char* kSting = "sounds/scares/sound_scare_sting.wav";

TEST_F(Office, LampsStartAsTheSwitchSaysWhateverTheLevelSetsOnThem) {
  struct Case {
    const char* lamp;
    bool active;
  };
  // LampA/Light and LampB are active in the file under a switch that is off; LampC is
  // inactive under one that is on.
  for (const Case& c : {Case{"LampA/Light", false}, Case{"LampB", false}, Case{"LampC", true}})
    EXPECT_EQ(find(c.lamp)->activeSelf(), c.active) << c.lamp;
  EXPECT_TRUE(find("LampA")->activeSelf());               // only the listed object switches
  EXPECT_FLOAT_EQ(promptOpacity("Switch/Prompt"), 0.5f);  // the switch does not hide its prompt at creation
}

TEST_F(Office, TwoPressesFlipTwiceWithTwoClicksButTheScareGoesOffOnce) {
  int switched = 0, scares = 0;
  lightSwitch->OnLightSwitch.subscribe([&](dl::Component*, const dl::EmptyArgs&) { ++switched; });
  scare->OnScare.subscribe([&](dl::Component*, const dl::EmptyArgs&) { ++scares; });
  placeAt(0);
  world.frame();
  interact();
  EXPECT_TRUE(lightSwitch->isOn);
  EXPECT_TRUE(find("LampA/Light")->activeSelf() && find("LampB")->activeSelf());
  interact();
  EXPECT_FALSE(lightSwitch->isOn);
  EXPECT_FALSE(find("LampA/Light")->activeSelf() || find("LampB")->activeSelf());
  EXPECT_EQ(switched, 2);
  EXPECT_EQ(plays(kClick, "Switch"), 2);
  EXPECT_EQ(scares, 1);
  EXPECT_EQ(plays(kSting, "Scare"), 1);
  EXPECT_FALSE(scare->armed());
}

TEST_F(Office, APressOutOfReachDoesNothingAndTheReachEdgeCounts) {
  placeAt(0, 2.6f);  // 1.6 from the switch at (0, 1): out of reach
  world.frame();
  interact();
  EXPECT_FALSE(lightSwitch->isOn);
  EXPECT_EQ(plays(kClick, "Switch"), 0);
  EXPECT_TRUE(scare->armed());
  placeAt(0, 2.5f);  // exactly `range` away
  world.frame();
  interact();
  EXPECT_TRUE(lightSwitch->isOn);
}

TEST_F(Office, TheClickVolumeStaysWithoutABackgroundClipAndFollowsTheLampsWithOne) {
  placeAt(0);
  world.frame();
  interact();
  const float clickVolume = source("Switch").volume;
  EXPECT_GE(clickVolume, 0.8f);
  EXPECT_LE(clickVolume, 1.2f);
  world.seconds(2);
  EXPECT_EQ(source("Switch").volume, clickVolume);

  // The hum switch starts on: its hum rises to 1; switched off it falls back to 0. (A
  // new tween toward the target starts every frame, so the value closes in on it.)
  world.seconds(2);
  EXPECT_NEAR(source("HumSwitch").volume, 1, 0.01f);
  placeAt(-20);
  world.frame();
  interact();
  world.seconds(4);
  EXPECT_FALSE(find("LampC")->activeSelf());
  EXPECT_NEAR(source("HumSwitch").volume, 0, 0.01f);
}

TEST_F(Office, ThePromptFadesInWithinReachAndOutBeyondIt) {
  placeAt(0);
  world.seconds(3);
  EXPECT_GT(promptOpacity("Switch/Prompt"), 0.99f);
  placeAt(5);
  world.seconds(6);
  EXPECT_LT(promptOpacity("Switch/Prompt"), 0.01f);
}

}  // namespace
}  // namespace dltest
