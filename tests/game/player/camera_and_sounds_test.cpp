// The camera's smoothing never passes its goal, the camera settles on the player, and the
// walk's footfalls play varied footsteps through Player_SFX.
#include <gtest/gtest.h>

#include "engine/audio/sound_clip.h"
#include "game/Scripts/Player/Camera_Follow.h"
#include "game/Scripts/Player/Player_SFX.h"
#include "player_fixture.h"

namespace dltest {
namespace {

// The same `velocity` goes into each call and comes back updated, so the 120 steps of 1/60 s form
// one continuous 2 s motion, nearly seven times the 0.3 s smoothing time.
TEST(SmoothTowards, ApproachesWithoutPassingAndLandsWithZeroVelocity) {
  dl::Vec3 velocity;
  dl::Vec3 p{0, 0, 0};
  const dl::Vec3 goal{10, -4, 0};
  float lastDistance = dl::Vec3::distance(p, goal);
  for (int i = 0; i < 120; ++i) {
    p = game::smoothTowards(p, goal, velocity, 0.3f, 1.0f / 60);
    const float d = dl::Vec3::distance(p, goal);
    // Equality is allowed because the distance stops shrinking once the goal is reached.
    EXPECT_LE(d, lastDistance);
    EXPECT_LE(p.x, goal.x);
    lastDistance = d;
  }
  EXPECT_LT(lastDistance, 0.01f);

  // Moving away from a goal just behind: a step that would cross it lands on it.
  velocity = {-50, 0, 0};
  // At 50 units a second, a 0.1 s step could cover up to 5 units with only 0.01 left to go, so the
  // result has to be held at the goal.
  p = game::smoothTowards({0.01f, 0, 0}, {0, 0, 0}, velocity, 0.3f, 0.1f);
  EXPECT_EQ(p, (dl::Vec3{0, 0, 0}));
  // Speed left over here would carry the next call past the goal.
  EXPECT_EQ(velocity, (dl::Vec3{}));
}

TEST_F(PlayerRoom, CameraSettlesOnThePlayerWithItsOffset) {
  dl::SceneObject& camera = world.scene().create("Camera");
  camera.setPosition({-20, 0, -8});
  auto& follow = camera.add<game::Camera_Follow>();
  follow.target = dl::Handle<dl::SceneObject>(player);
  follow.offset = {0, 2, -8};
  follow.smoothTime = 0.25f;
  placeAt(4);
  // Twelve smoothing times of 0.25 s, enough to close the 24 units from x -20 to within 0.001.
  world.seconds(3);
  EXPECT_NEAR(camera.position().x, 4, 1e-3f);
  EXPECT_NEAR(camera.position().y, player->position().y + 2, 1e-3f);
  EXPECT_NEAR(camera.position().z, -8, 1e-3f);
}

TEST_F(PlayerRoom, WalkingPlaysVariedFootstepsOnTheFootfalls) {
  sanity->pauseSanity = true;
  // A fixed seed makes the volume and pitch picks the same on each run.
  world.ctx.random.reseed(3);
  press("<Keyboard>/d");
  world.seconds(2);
  int steps = 0;
  for (const auto& r : world.audio->played()) {
    if (r.clip != "sounds/player/footstep_0.wav") continue;
    ++steps;
    EXPECT_TRUE(r.oneShot);
    EXPECT_EQ(r.source, "Player/Footsteps");
    EXPECT_GE(r.volume, 0.2f);
    EXPECT_LE(r.volume, 0.4f);
    EXPECT_GE(r.pitch, 0.8f);
    EXPECT_LE(r.pitch, 1.2f);
  }
  // 2 s holds two and a half cycles, so about five footfalls; the bounds leave one either way.
  EXPECT_GE(steps, 4);  // two footfalls per 0.8 s cycle
  EXPECT_LE(steps, 6);
}

TEST_F(PlayerRoom, AnimationSoundKeepsItsPickOnTheSourceAndPlaysLimited) {
  world.frame();
  auto* sfx = player->find<game::Player_SFX>();
  auto clip = world.ctx.assets.get<dl::SoundClip>("sounds/player/flashlight_click.wav");
  for (int i = 0; i < 20; ++i) sfx->PlayAnimationSound(clip);
  auto* voice = world.scene().find("Player/Voice")->find<dl::SoundSource>();
  EXPECT_GE(voice->volume, 0.8f);
  EXPECT_LE(voice->volume, 1.2f);
  // The source may keep a pick of up to 1.2, but the volume recorded for each play must not exceed
  // 1.
  for (const auto& r : world.audio->played()) EXPECT_LE(r.volume, 1.0f);
}

}  // namespace
}  // namespace dltest
