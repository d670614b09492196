/*
 * Checks the gain a sound gets from its group's level, the Master level, a duck and the output
 * gain, which multiply together. The first test reads gains straight from a SoundMixer; the
 * MixerOutput tests play a tone, render it and compare its loudness with a reference taken at 0
 * dB, so just the ratio counts. Levels stay in the mixer between measurements, so a test that
 * changes one must put it back or reckon with it later. The splitting of a device list is tested
 * here too.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/audio_device.h"

namespace {

using audio_test::AudioTest;
using audio_test::frames;
using audio_test::rms;

TEST(SoundMixer, LevelsAreDecibelsKeptInRangeAndNamedByGroup) {
  dl::SoundMixer m;
  EXPECT_FLOAT_EQ(m.gain(dl::SoundGroup::SFX), 1.0f);
  // Gain is 10^(dB / 20), so -6.0206 dB is 0.5, and two such levels multiply to 0.25.
  EXPECT_TRUE(m.setLevel("Music", -6.0206f));
  EXPECT_NEAR(m.gain(dl::SoundGroup::Music), 0.5f, 1e-4f);
  EXPECT_TRUE(m.setLevel("Master", -6.0206f));
  EXPECT_NEAR(m.gain(dl::SoundGroup::Music), 0.25f, 1e-4f) << "a group is heard through Master";
  EXPECT_NEAR(m.gain(dl::SoundGroup::Master), 0.5f, 1e-4f);

  EXPECT_FALSE(m.setLevel("Voices", 0));
  EXPECT_FALSE(m.level("Voices"));
  EXPECT_FALSE(m.setLevel(dl::SoundGroup::SFX, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(m.level(dl::SoundGroup::SFX), 0.0f);

  // A slider at 0 gives 20*log10(0) = -inf: silent, kept as the floor.
  EXPECT_TRUE(m.setLevel("Ambience", -std::numeric_limits<float>::infinity()));
  EXPECT_EQ(*m.level("Ambience"), dl::SoundMixer::kSilentDb);
  EXPECT_EQ(m.gain(dl::SoundGroup::Ambience), 0.0f);
  EXPECT_TRUE(m.setLevel("SFX", 1000));
  EXPECT_EQ(m.level(dl::SoundGroup::SFX), dl::SoundMixer::kMaxDb);
}

// Plays one tone through a source of `group` with the mixer at `levels`, and gives the
// ratio of its output to the same tone at 0 dB everywhere.
class MixerOutput : public AudioTest {
 protected:
  // Gives the RMS of one channel over the second half of a 0.1 s render; the first half is left
  // out so the gain has settled. The tone loops so it cannot end early, and the source is stopped
  // so that the next measurement hears nothing of it.
  double measure(dl::SoundGroup group) {
    auto& src = source("Source");
    src.output = group;
    src.loop = true;
    src.clip = clip("tone.wav");
    src.play();
    const double out = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
    src.stop();
    return out;
  }
};

TEST_F(MixerOutput, GroupLevelsScaleTheMixedOutput) {
  struct Case {
    const char* name;
    dl::SoundGroup sourceGroup;
    const char* group;
    float db;
    double ratio;
  };
  const Case cases[] = {
      {"SFX at -6.02 dB halves an SFX source", dl::SoundGroup::SFX, "SFX", -6.0206f, 0.5},
      {"Master at -6.02 dB halves any source", dl::SoundGroup::Ambience, "Master", -6.0206f, 0.5},
      {"Music leaves an SFX source alone", dl::SoundGroup::SFX, "Music", -20.0f, 1.0},
      {"-20 dB is a tenth", dl::SoundGroup::Music, "Music", -20.0f, 0.1},
  };
  const double reference = measure(dl::SoundGroup::SFX);
  ASSERT_GT(reference, 0.05);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(audio->mixer().setLevel(c.group, c.db));
    EXPECT_NEAR(measure(c.sourceGroup) / reference, c.ratio, c.ratio * 0.01);
    // Put back before the next case: with SFX and Master both left at half, the case that expects
    // Music to change nothing would read 0.25 instead of 1.
    audio->mixer().setLevel(c.group, 0);
  }
}

TEST_F(MixerOutput, MasterAtMinus80IsSilentAndChangesReachPlayingVoicesAtOnce) {
  auto& src = source("Music");
  src.output = dl::SoundGroup::Music;
  src.clip = clip("theme.wav", {.seconds = 2});
  src.play();
  // The source's own voice and a one-shot play together, so the checks below cover both kinds of
  // voice.
  src.playOneShot(src.clip);
  const double before = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  ASSERT_GT(before, 0.05);

  audio->mixer().setLevel("Music", -6.0206f);
  EXPECT_NEAR(rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1)) / before, 0.5, 0.005);

  audio->mixer().setLevel("Master", -80);
  audio->render(frames(0.05));  // the gain glides to its new value over a few samples
  EXPECT_EQ(audio_test::peak(audio->render(frames(0.1))), 0.0);
  EXPECT_TRUE(src.isPlaying()) << "silent, not stopped";
}

TEST_F(MixerOutput, TheOutputGainScalesTheWholeMixApartFromTheLevels) {
  const double reference = measure(dl::SoundGroup::SFX);
  ASSERT_GT(reference, 0.05);
  audio->setOutputGain(0.25f);
  EXPECT_NEAR(measure(dl::SoundGroup::Music) / reference, 0.25, 0.0025);
  EXPECT_EQ(audio->mixer().level(dl::SoundGroup::Master), 0.0f) << "the player's levels are left alone";
  audio->setOutputGain(0);
  auto& src = source("Source");
  src.loop = true;
  src.clip = clip("tone.wav");
  src.play();
  audio->render(frames(0.05));
  EXPECT_EQ(audio_test::peak(audio->render(frames(0.1))), 0.0);
  EXPECT_TRUE(src.isPlaying()) << "muted, not stopped";
  src.stop();
  audio->setOutputGain(1);
  EXPECT_NEAR(measure(dl::SoundGroup::SFX) / reference, 1.0, 0.01);
  // Just the range is checked: out-of-range values and NaN must leave a gain from 0 to 1,
  // whichever it is.
  for (float odd : {-1.0f, 7.0f, std::nanf("")}) {
    audio->setOutputGain(odd);
    EXPECT_GE(audio->outputGain(), 0.0f);
    EXPECT_LE(audio->outputGain(), 1.0f);
  }
}

TEST(OutputDevices, OpenALsListSplitsIntoNamesAndAnEmptyListIsNoNames) {
  // Names end in a NUL and an empty name ends the list, so the array is passed on with its inner
  // NULs; a std::string built from it would stop after the first name.
  const char list[] = "Built-in Audio Analog Stereo\0USB Headset\0\0";
  EXPECT_EQ(dl::splitDeviceList(list), (std::vector<std::string>{"Built-in Audio Analog Stereo", "USB Headset"}));
  EXPECT_TRUE(dl::splitDeviceList("\0").empty());
  EXPECT_TRUE(dl::splitDeviceList(nullptr).empty());
}

}  // namespace

TEST_F(MixerOutput, ADuckDipsItsGroupUnderThePlayersLevelAndLiftsAgain) {
  const double reference = measure(dl::SoundGroup::Ambience);
  ASSERT_GT(reference, 0.05);
  dl::SoundMixer& m = audio->mixer();
  m.setLevel("Ambience", -6.0206f);
  ASSERT_TRUE(m.setDuck(dl::SoundGroup::Ambience, -6.0206f));
  EXPECT_EQ(*m.level("Ambience"), -6.0206f) << "the player's level is left as it was";
  // Level and duck add in decibels: -6.02 and -6.02 give -12.04 dB, a quarter.
  EXPECT_NEAR(measure(dl::SoundGroup::Ambience) / reference, 0.25, 0.0025);
  EXPECT_NEAR(measure(dl::SoundGroup::SFX) / reference, 1.0, 0.01) << "other groups are not dipped";
  EXPECT_FALSE(m.setDuck(dl::SoundGroup::Ambience, std::nanf("")));
  // This replaces the earlier dip with 0 dB, so the last measurement hears the level alone, 0.5.
  m.setDuck(dl::SoundGroup::Ambience, 12);  // a duck never lifts a group above its level
  EXPECT_EQ(m.duck(dl::SoundGroup::Ambience), 0.0f);
  EXPECT_NEAR(measure(dl::SoundGroup::Ambience) / reference, 0.5, 0.005);
}
