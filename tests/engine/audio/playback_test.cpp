/*
 * Drives sources through playing, stopping, looping and waking, and checks the result in rendered
 * samples, voice counts and play records. Rendering is what moves playback on: a source stops
 * reporting that it plays once enough has been rendered. audio->update() carries a changed source
 * volume to its looping voice, and ended voices are counted after it. Loudness is compared as a
 * ratio, leaving out the first 0.05 s of a render.
 */
#include "audio_fixture.h"

namespace {

using audio_test::AudioTest;
using audio_test::frames;
using audio_test::rms;

TEST_F(AudioTest, TwoOneShotsOnOneSourceOverlapAndAddUp) {
  auto tone = clip("tone.wav");
  auto& src = source("Player/Feet");

  src.playOneShot(tone);
  const double single = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  // Ends the one-shot as well, so the next measurement holds just the two new ones.
  src.stop();
  EXPECT_FALSE(src.isPlaying());

  src.playOneShot(tone);
  src.playOneShot(tone);
  EXPECT_EQ(audio->voicesOf(src), 2);
  EXPECT_TRUE(src.isPlaying());
  const double both = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  ASSERT_GT(single, 0.05);
  // Equal tones started together are in phase, so their amplitudes add to 2.0; unrelated sounds
  // would add their power and give about 1.41.
  EXPECT_NEAR(both / single, 2.0, 0.02);

  ASSERT_EQ(audio->played().size(), 3u);
  EXPECT_TRUE(audio->played().back().oneShot);
  EXPECT_EQ(audio->played().back().source, "Player/Feet");
}

TEST_F(AudioTest, OneShotLeavesTheSourcesOwnSoundPlaying) {
  auto hum = clip("hum.wav", {.seconds = 0.2});
  auto click = clip("click.wav", {.seconds = 0.05});
  auto& src = source("Box", hum, false, true);
  src.play();
  src.playOneShot(click);
  EXPECT_EQ(audio->voicesOf(src), 2);
  audio->render(frames(0.1));
  audio->update();
  EXPECT_EQ(audio->voicesOf(src), 1) << "the click ended, the looping hum goes on";
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioTest, VolumeAndPitchSetBeforeAOneShotApplyToItAndStayOnTheSource) {
  auto tone = clip("tone.wav", {.seconds = 0.5});
  auto& src = source("Drip");
  src.playOneShot(tone);
  const double full = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  src.stop();

  src.volume = 0.5f;
  src.pitch = 2.0f;
  src.playOneShot(tone);
  EXPECT_EQ(src.volume, 0.5f);
  EXPECT_EQ(src.pitch, 2.0f);
  const dl::PlayRecord& r = audio->played().back();
  EXPECT_EQ(r.volume, 0.5f);
  EXPECT_EQ(r.pitch, 2.0f);

  // Changed after the start: the one-shot keeps what it started with.
  src.volume = 1.0f;
  src.pitch = 1.0f;
  audio->update();
  // Pitch 2 cuts the 0.5 s clip to 0.25 s: after 0.2 s it still plays, after a further 0.1 s it is
  // done. Had the reset pitch reached the voice, it would still be playing at the last check.
  const auto out = audio->render(frames(0.2));
  EXPECT_NEAR(rms(out, 0, frames(0.05), frames(0.2)) / full, 0.5, 0.01);
  EXPECT_TRUE(src.isPlaying()) << "0.5 s at double speed lasts 0.25 s";
  audio->render(frames(0.1));
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, VolumeAboveOnePlaysAsOneAndStaysOnTheSource) {
  auto tone = clip("tone.wav");
  auto& src = source("Plank");
  src.playOneShot(tone);
  const double full = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  src.stop();

  src.volume = 1.2f;
  src.playOneShot(tone);
  EXPECT_EQ(src.volume, 1.2f);
  // The limit of 1 is applied to the voice and its record; the field on the source keeps 1.2.
  EXPECT_EQ(audio->played().back().volume, 1.0f);
  EXPECT_NEAR(rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1)) / full, 1.0, 0.01);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndFollowsTheSourcesVolume) {
  auto hum = clip("hum.wav", {.seconds = 0.1});
  auto& src = source("Telephone/Static", hum, false, true);
  src.play();
  const double start = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  // Ten renders of 0.1 s run through the 0.1 s clip ten more times, so without looping it would
  // have ended long before the check.
  for (int i = 0; i < 10; ++i) {
    audio->render(frames(0.1));
    audio->update();
  }
  EXPECT_TRUE(src.isPlaying());
  // A tween writes the field directly; the playing voice follows at the next update.
  src.volume = 0.5f;
  audio->update();
  const double later = rms(audio->render(frames(0.1)), 0, frames(0.05), frames(0.1));
  EXPECT_NEAR(later / start, 0.5, 0.01);
}

TEST_F(AudioTest, PlayingFlagTurnsFalseWhenTheClipEnds) {
  auto line = clip("line.wav", {.seconds = 0.2});
  auto& src = source("Flashback", line);
  src.play();
  audio->render(frames(0.15));
  EXPECT_TRUE(src.isPlaying());
  audio->render(frames(0.1));
  EXPECT_FALSE(src.isPlaying());
  // isPlaying turned false from rendering alone, 0.25 s into a 0.2 s clip; the voice is counted as
  // free after this update.
  audio->update();
  EXPECT_EQ(audio->busyVoices(), 0);
}

TEST_F(AudioTest, PlayRestartsTheSourcesOwnVoice) {
  auto line = clip("line.wav", {.seconds = 0.2});
  auto& src = source("Radio", line);
  src.play();
  audio->render(frames(0.15));
  src.play();
  EXPECT_EQ(audio->voicesOf(src), 1);
  // 0.15 + 0.1 s would be past the 0.2 s end had the second play() not started again from zero.
  audio->render(frames(0.1));
  EXPECT_TRUE(src.isPlaying()) << "restarted from the beginning 0.1 s ago";
}

TEST_F(AudioTest, SourcesPlayOnWakeStopWhenTheyLeaveAndCopiesStartSilent) {
  auto hum = clip("hum.wav", {.seconds = 0.1});
  auto& src = source("Lamp", hum, true, true);
  EXPECT_TRUE(src.isPlaying());

  dl::SceneObject& copy = scene.spawn(src.object());
  auto* copied = copy.find<dl::SoundSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(audio->voicesOf(*copied), 1) << "the copy wakes with its own voice";
  EXPECT_EQ(audio->voicesOf(src), 1);

  src.playOneShot(hum);
  // Deactivating stops the lamp's own voice and its one-shot; the one busy voice left is the
  // copy's.
  src.object().setActive(false);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio->busyVoices(), 1);
  src.object().setActive(true);
  EXPECT_TRUE(src.isPlaying()) << "plays on wake again";

  // While the object is inactive nothing starts.
  src.object().setActive(false);
  src.play();
  src.playOneShot(hum);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(ctx.log.contains("Lamp: play refused"));
}

TEST_F(AudioTest, StartsAreReportedToSubscribersAsTraceLines) {
  auto tone = clip("sounds/scream.wav");
  auto& src = source("Creature");
  std::vector<std::string> lines;
  audio->soundStarted.subscribe([&](dl::Component* sender, const dl::PlayRecord& r) {
    EXPECT_EQ(sender, &src);
    lines.push_back(dl::traceLine(r));
  });
  src.volume = 0.734f;
  src.pitch = 0.8f;
  src.output = dl::SoundGroup::Ambience;
  src.playOneShot(tone);
  // Volume 0.734 is printed to two decimals as 0.73. The at= and heard= parts belong to placed
  // sounds and are absent here, since this source is not spatial.
  EXPECT_EQ(lines, std::vector<std::string>{"audio: sounds/scream.wav source=Creature vol=0.73 pitch=0.80 pan=0.00"});
  EXPECT_EQ(audio->played().back().group, dl::SoundGroup::Ambience);
}

TEST_F(AudioTest, SpatialSourcesArePlacedNonSpatialOnesAreCentred) {
  auto tone = clip("tone.wav");
  auto& flat = source("Flat");
  flat.object().setPosition({8, 0, 0});
  flat.playOneShot(tone);
  auto out = audio->render(frames(0.1));
  EXPECT_NEAR(rms(out, 0, frames(0.05), frames(0.1)), rms(out, 1, frames(0.05), frames(0.1)), 1e-6);
  flat.stop();

  auto& placed = source("Placed");
  placed.spatial = true;
  placed.object().setPosition({8, 0, 0});
  placed.playOneShot(tone);
  out = audio->render(frames(0.1));
  EXPECT_GT(rms(out, 1, frames(0.05), frames(0.1)), 2 * rms(out, 0, frames(0.05), frames(0.1)));
  placed.stop();

  // 30 is beyond the default maxDistance, where the fade has reached zero, so the peak must be
  // exactly 0 and not just quiet.
  placed.object().setPosition({30, 0, 0});
  placed.playOneShot(tone);
  EXPECT_EQ(audio_test::peak(audio->render(frames(0.1))), 0.0) << "beyond maxDistance";
}

}  // namespace
