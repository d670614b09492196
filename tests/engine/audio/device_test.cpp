/*
 * Runs the audio system without a real output and with a small voice pool. The first tests end up
 * on a null device, by fallback or by request, start a source through playOnWake and tick the
 * scene at a fixed 1/60 s until the source reports its end, so sound length is counted in frames.
 * The last test fills a pool of three voices and follows which sound gives way as more are
 * started.
 */
#include "audio_fixture.h"

namespace {

using audio_test::AudioTest;
using audio_test::frames;

TEST(AudioDevice, NoDeviceGivesTheNullDeviceAndTheGameLoopRuns) {
  audio_test::TempDir dir;
  audio_test::writeTone(dir.path() + "/ring.wav", {.seconds = 0.5});
  dl::EngineContext ctx;
  ctx.log.setCapture(true);
  ctx.log.setSink([](std::string_view) {});
  ctx.assets.setRoot(dir.path());
  ctx.clock.setFixedFrameTime(1.0f / 60);
  dl::AudioSystemOptions options;
  options.device.deviceName = "dimlight test: no such output";
  dl::AudioSystem& audio = dl::AudioSystem::install(ctx, options);
  ASSERT_NE(audio.device(), nullptr);
  EXPECT_EQ(audio.device()->kind(), dl::AudioDeviceKind::Null);
  // The size is asserted before the first line is read, and must be one: falling back is reported
  // once. The same count is checked again after the scene is gone, so neither playing nor teardown
  // may log.
  ASSERT_EQ(ctx.log.captured().size(), 1u);
  EXPECT_NE(ctx.log.captured()[0].find("null device"), std::string::npos);

  {
    dl::Scene scene("Level", ctx);
    ctx.prepareScene(scene);
    auto& src = scene.create("Telephone").add<dl::SoundSource>();
    src.clip = ctx.assets.get<dl::SoundClip>("ring.wav");
    src.playOnWake = true;
    scene.start();
    ASSERT_TRUE(src.isPlaying());

    // Paused: sound goes on with unscaled time.
    ctx.clock.setTimeScale(0);
    int frame = 0;
    // The frame cap ends the loop if the sound never does, so the checks below fail instead of the
    // test hanging.
    while (src.isPlaying() && frame < 120) {
      scene.tick(0);
      ++frame;
    }
    EXPECT_GE(frame, 29);
    EXPECT_LE(frame, 32) << "0.5 s is 30 frames at 60 per second";
    EXPECT_EQ(audio.busyVoices(), 0);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "ring.wav");
    EXPECT_EQ(audio.played()[0].source, "Telephone");
  }
  EXPECT_EQ(ctx.log.captured().size(), 1u);
}

// The null device mixes nothing: it counts each sound's place in its clip, so a sound
// still ends when its clip, played at its pitch and rate, has run out, and a loop goes on.
struct NullPlayCase {
  const char* name;
  int clipRate;
  float pitch;
  bool loop;
  int endFrame;  // 0: still playing after 3 s
};

class NullDevicePlay : public ::testing::TestWithParam<NullPlayCase> {};

TEST_P(NullDevicePlay, SoundsEndWhenTheirClipRunsOut) {
  const NullPlayCase& c = GetParam();
  audio_test::TempDir dir;
  audio_test::writeTone(dir.path() + "/tone.wav", {.seconds = 0.5, .rate = c.clipRate});
  dl::EngineContext ctx;
  ctx.log.setCapture(true);
  ctx.log.setSink([](std::string_view) {});
  ctx.assets.setRoot(dir.path());
  ctx.clock.setFixedFrameTime(1.0f / 60);
  dl::AudioSystemOptions options;
  options.device.kind = dl::AudioDeviceKind::Null;
  dl::AudioSystem& audio = dl::AudioSystem::install(ctx, options);
  dl::Scene scene("Level", ctx);
  ctx.prepareScene(scene);
  auto& src = scene.create("Tone").add<dl::SoundSource>();
  src.clip = ctx.assets.get<dl::SoundClip>("tone.wav");
  src.pitch = c.pitch;
  src.loop = c.loop;
  src.playOnWake = true;
  scene.start();
  ASSERT_TRUE(src.isPlaying());
  int frame = 0;
  while (src.isPlaying() && frame < 180) {
    scene.tick(0);
    ++frame;
  }
  if (c.endFrame == 0) {
    EXPECT_EQ(frame, 180);
    EXPECT_EQ(audio.busyVoices(), 1);
  } else {
    // The expected frame is 0.5 s / pitch * 60: 30 at pitch 1, 15 at pitch 2, 60 at pitch 0.5. One
    // frame either way is allowed for rounding.
    EXPECT_NEAR(frame, c.endFrame, 1);
    EXPECT_EQ(audio.busyVoices(), 0);
  }
}

// Halving the file's rate halves its samples but also how fast they are used up, so it still ends
// at frame 30. The looping case at pitch 2 takes 0.25 s a pass, so 180 frames cover 12 passes.
INSTANTIATE_TEST_SUITE_P(Audio, NullDevicePlay,
                         ::testing::Values(NullPlayCase{"AsRecorded", audio_test::kRate, 1, false, 30},
                                           NullPlayCase{"TwiceAsHigh", audio_test::kRate, 2, false, 15},
                                           NullPlayCase{"HalfAsHigh", audio_test::kRate, 0.5f, false, 60},
                                           NullPlayCase{"RecordedAtHalfTheRate", audio_test::kRate / 2, 1, false, 30},
                                           NullPlayCase{"Looping", audio_test::kRate, 2, true, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

class SmallPool : public AudioTest {
 protected:
  SmallPool() : AudioTest(3) {}
};

TEST_F(SmallPool, FullPoolStealsTheOldestOneShotThenTheOldestNonLoopAndNeverALoop) {
  auto hum = clip("hum.wav", {.seconds = 1});
  auto& ambience = source("Ambience", hum, false, true);
  auto& voice = source("Voice", hum);
  auto& sfx = source("Sfx");
  // The order of starts sets the ages the pool compares: the loop is oldest, then the two
  // one-shots. These three fill the pool, so a later start must take a voice or be refused.
  ambience.play();
  sfx.playOneShot(hum);
  sfx.playOneShot(hum);
  ASSERT_EQ(audio->busyVoices(), 3);

  voice.play();  // takes the older one-shot
  EXPECT_EQ(audio->voicesOf(sfx), 1);
  EXPECT_TRUE(ambience.isPlaying());
  EXPECT_TRUE(voice.isPlaying());

  auto& music = source("Music", hum, false, true);
  music.play();  // takes the other one-shot
  EXPECT_EQ(audio->voicesOf(sfx), 0);
  EXPECT_TRUE(voice.isPlaying());

  sfx.clip = hum;
  sfx.loop = true;
  sfx.play();  // no one-shot left: the oldest sound that does not loop, the voice
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(sfx.isPlaying());

  // All three voices now loop, so neither play can find one to take. Both are counted as refused,
  // but the log grows by a single line.
  const auto lines = ctx.log.captured().size();
  voice.play();
  voice.play();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(ambience.isPlaying() && music.isPlaying() && sfx.isPlaying());
  EXPECT_EQ(audio->refusedCount(), 2u);
  EXPECT_EQ(ctx.log.captured().size(), lines + 1) << "one line, then counted";
  EXPECT_EQ(audio->busyVoices(), 3);
}

}  // namespace
