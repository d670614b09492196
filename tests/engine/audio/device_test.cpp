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

class SmallPool : public AudioTest {
 protected:
  SmallPool() : AudioTest(3) {}
};

TEST_F(SmallPool, FullPoolStealsTheOldestOneShotThenTheOldestNonLoopAndNeverALoop) {
  auto hum = clip("hum.wav", {.seconds = 1});
  auto& ambience = source("Ambience", hum, false, true);
  auto& voice = source("Voice", hum);
  auto& sfx = source("Sfx");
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
