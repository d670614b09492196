/*
 * Loads sound files through the asset store and checks the clip or the error that comes back. One
 * test makes short tones in three formats, loads them and asks for the same path again, expecting
 * the very same object; the other asks for files that must fail. Both work inside the fixture's
 * folder and engine context.
 */
#include <fstream>

#include "audio_fixture.h"
#include "engine/audio/sound_clip.h"

namespace {

using audio_test::AudioTest;
using audio_test::Tone;

TEST_F(AudioTest, DecodesWavOggAndFlacOncePerFile) {
  struct Case {
    const char* file;
    int format;
    int channels;
    int rate;
  };
  const Case cases[] = {
      {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000},
      {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100},
      {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Tone tone;
    tone.seconds = 0.25;
    tone.format = c.format;
    tone.channels = c.channels;
    tone.rate = c.rate;
    auto first = clip(c.file, tone);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->channels, c.channels);
    EXPECT_EQ(first->sampleRate, c.rate);
    EXPECT_NEAR(first->seconds(), 0.25, 0.01);
    auto again = ctx.assets.get<dl::SoundClip>(c.file);
    EXPECT_EQ(again.get(), first.get()) << "a file is decoded once and shared";
  }
}

TEST_F(AudioTest, UnreadableFilesAreErrorsThatNameTheFile) {
  std::ofstream(dir.path() + "/notes.wav") << "this is not a sound";
  audio_test::writeTone(dir.path() + "/surround.wav", {.seconds = 0.1, .channels = 6});

  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"sounds/missing.wav", "cannot read"},
      {"notes.wav", "cannot read"},
      {"surround.wav", "6 channels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto ref = ctx.assets.get<dl::SoundClip>(c.file, &error);
    EXPECT_FALSE(ref);
    // rfind with position 0 can match just at the start, so a result of 0 means the message begins
    // with the path as it was asked for, not with the full path on disk.
    EXPECT_EQ(error.rfind(c.file, 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
