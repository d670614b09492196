// Sanity: bounds of the light reports, values below 0 left by others, the pause, the one
// death and its timed steps up to the reload, the effects following the curves, and the
// heartbeat's floor volume.
#include <gtest/gtest.h>

#include "engine/anim/animation_state_machine.h"
#include "engine/render/effects_volume.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "player_fixture.h"

namespace dltest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLit = 6, kDark = 0;

class SanityRoom : public PlayerRoom {
 protected:
  int heartbeats() const {
    int n = 0;
    for (const auto& r : world.audio->played()) n += r.clip == "sounds/player/heartbeat.wav";
    return n;
  }
};

TEST_F(SanityRoom, LightReportsStopExactlyAtTheBounds) {
  struct Case {
    float x, start, expected;
  };
  // Gain 10/s and loss 20/s: one frame moves 1/6 or 1/3.
  for (const Case& c : {Case{kLit, 99.9f, 100}, Case{kLit, 50, 50 + 10 * kFrame}, Case{kDark, 0.1f, 0},
                        Case{kDark, 50, 50 - 20 * kFrame}}) {
    placeAt(c.x);
    world.frames(2);  // the lamp's first report comes a frame late
    sanity->sanity = c.start;
    world.frame();
    EXPECT_FLOAT_EQ(sanity->sanity, c.expected) << "x=" << c.x << " from " << c.start;
    if (c.expected == 0) load();  // that one began the death
  }
}

TEST_F(SanityRoom, BelowZeroRisesInLightAndDiesOnlyWhenItMeetsZeroInTheDark) {
  placeAt(kLit);
  world.frames(2);
  sanity->sanity = -5;  // a jump scare took more than was left
  world.frames(6);
  EXPECT_FALSE(sanity->killPlayer);
  EXPECT_NEAR(sanity->sanity, -5 + 6 * 10 * kFrame, 1e-4f);
  placeAt(kDark);
  world.frame();  // the stale in-light report, then the dark one sets exactly 0
  EXPECT_EQ(sanity->sanity, 0);
  world.frame();
  EXPECT_TRUE(sanity->killPlayer);
}

TEST_F(SanityRoom, PausedAtZeroWaitsForThePauseToLift) {
  placeAt(kDark);
  sanity->pauseSanity = true;
  sanity->sanity = 0.2f;
  world.frames(60);
  EXPECT_EQ(sanity->sanity, 0);  // reports go on while paused
  EXPECT_FALSE(sanity->killPlayer);
  EXPECT_TRUE(movement->allow);
  sanity->pauseSanity = false;
  world.frame();
  EXPECT_TRUE(sanity->killPlayer);
}

TEST_F(SanityRoom, StartingAtZeroRunsOneDeathThroughToTheReload) {
  placeAt(kDark);
  sanity->sanity = 0;
  auto* cover = world.scene().find("HUD/Cover")->find<dl::UiGroup>();
  auto* text = world.scene().find("HUD/DeathText")->find<dl::UiText>();
  auto* volume = world.scene().find("PostProcess")->find<dl::EffectsVolume>();
  auto* anim = player->find<dl::AnimationStateMachine>();
  world.scene().create("OldSceneMarker");  // a reload starts without it

  world.frame();
  EXPECT_TRUE(sanity->killPlayer);
  EXPECT_FALSE(movement->allow);
  EXPECT_EQ(body->bodyType, dl::BodyType::Static);
  EXPECT_EQ(text->text, game::Sanity::kDeathText);
  EXPECT_EQ(text->color.a, 0);
  world.frame();
  EXPECT_EQ(anim->currentStateName(), "knees");

  // Light reports still move sanity; the death goes on and starts nothing twice.
  placeAt(kLit);
  world.seconds(2.9f);
  EXPECT_GT(sanity->sanity, 0);
  // The blur stops at the lowest sanity's (the curve's 1 at 0), so the fall stays in view.
  EXPECT_NEAR(volume->profile.depthOfField.focusDistance, 1, 1e-4f);
  EXPECT_EQ(cover->opacity, 0);
  world.seconds(2.2f);  // 5.1 s: the cover is on
  EXPECT_FLOAT_EQ(cover->opacity, 1);
  EXPECT_EQ(text->color.a, 0);
  world.seconds(3.0f);  // 8.1 s: the text is in
  EXPECT_FLOAT_EQ(text->color.a, 1);
  world.seconds(3.2f);  // 11.3 s: fading out
  EXPECT_GT(text->color.a, 0);
  EXPECT_LT(text->color.a, 1);
  world.seconds(2.0f);  // 13.3 s
  EXPECT_EQ(text->color.a, 0);
  EXPECT_NE(world.scene().find("OldSceneMarker"), nullptr);
  world.seconds(0.3f);  // 13.6 s: reloaded, everything anew
  ASSERT_EQ(world.scene().find("OldSceneMarker"), nullptr);
  load();
  EXPECT_FALSE(sanity->killPlayer);
  EXPECT_EQ(sanity->sanity, 100);
}

TEST_F(SanityRoom, DeathFadesTheBreathingAndHeartbeatOnce) {
  auto* breathing = world.scene().find("Player/Breathing")->find<dl::SoundSource>();
  auto* heart = world.scene().find("Player/Heartbeat")->find<dl::SoundSource>();
  placeAt(kDark);
  sanity->sanity = 30;  // the breathing curve gives 0.7 here
  world.seconds(0.5f);
  const float before = breathing->volume;
  EXPECT_GT(before, 0.5f);
  sanity->sanity = 0;
  world.seconds(1.0f);
  EXPECT_LT(breathing->volume, before);
  EXPECT_GT(breathing->volume, 0);
  world.seconds(1.1f);
  EXPECT_EQ(breathing->volume, 0);
  EXPECT_EQ(heart->volume, 0);
  // Beats still play, at the faded volume.
  const int beats = heartbeats();
  world.seconds(1.0f);
  EXPECT_GT(heartbeats(), beats);
  EXPECT_EQ(world.audio->played().back().volume, 0);
}

TEST_F(SanityRoom, EffectsAndWalkingSpeedFollowTheCurves) {
  sanity->sanityLossSpeedMp = 0;
  placeAt(kDark);
  sanity->sanity = 40;
  world.seconds(1.5f);  // every frame's new 0.2 s tween closes in on the curve
  const auto& profile = world.scene().find("PostProcess")->find<dl::EffectsVolume>()->profile;
  EXPECT_NEAR(profile.vignette.intensity, 0.6f, 1e-3f);
  EXPECT_NEAR(profile.filmGrain.intensity, 0.48f, 1e-3f);
  EXPECT_NEAR(profile.depthOfField.focusDistance, 4.6f, 1e-3f);
  EXPECT_NEAR(world.scene().find("Player/Breathing")->find<dl::SoundSource>()->volume, 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(movement->speedToUse(), 3 * 0.7f);
}

TEST_F(SanityRoom, HeartbeatsBelowTheFloorPlayAt008) {
  // The curve gives 0.1: picks fall in [-0.1, 0.3], those at 0 or below play at 0.08.
  world.ctx.random.reseed(7);
  placeAt(kLit);
  world.seconds(30);
  int floor = 0, total = 0;
  for (const auto& r : world.audio->played()) {
    if (r.clip != "sounds/player/heartbeat.wav") continue;
    ++total;
    floor += r.volume == game::Sanity::kHeartBeatFloorVolume;
    EXPECT_GT(r.volume, 0);
    EXPECT_LE(r.volume, 0.3f + 1e-6f);
    EXPECT_GE(r.pitch, 0.9f);
    EXPECT_LE(r.pitch, 1.1f);
  }
  EXPECT_NEAR(total, 60, 1);  // one each 0.5 s
  EXPECT_GT(floor, 5);
}

}  // namespace
}  // namespace dltest
