// The restless lamps, the eyes and the drip (tests/data/lamps/lamps.scene.json) through
// the real loader, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/light_emitter.h"
#include "engine/render/sprite_drawer.h"
#include "game/Scripts/Environment/EyesFollow.h"
#include "game/Scripts/GameController/GameSettings.h"
#include "game/Scripts/GameController/PlayerOptions.h"
#include "game/Scripts/Lights/Light_Flicker.h"
#include "game/Scripts/Player/DetectLight.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class Lamps : public ::testing::Test {
 protected:
  void load(bool flickerReduction = false) {
    if (flickerReduction) world.settingsStore->setInt(game::settings::kFlickerReduction, 1);
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/lamps/lamps.scene.json");
    player = find("Player");
  }
  dl::SceneObject* find(const char* path) const { return world.scene().find(path); }
  dl::LightEmitter& light(const char* path) const { return *find(path)->find<dl::LightEmitter>(); }
  bool lit() const { return player->find<game::DetectLight>()->isInLight; }
  // The light's intensity at the end of each of the next `frames` frames.
  std::vector<float> intensities(const char* path, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      world.frame();
      out.push_back(light(path).intensity);
    }
    return out;
  }
  // Dips: each time the light goes from its steady level to below `below`.
  static std::vector<int> dipFrames(const std::vector<float>& values, float below) {
    std::vector<int> dips;
    bool down = false;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
      if (!down && values[i] < below) dips.push_back(i);
      down = values[i] < below;
    }
    return dips;
  }
  // Degrees about z from the object's up axis to world up, signed: -90 looks right.
  float zAngle(const char* path) const {
    const dl::Vec3 up = find(path)->rotation().rotate({0, 1, 0});
    return std::atan2(-up.x, up.y) * 57.29578f;
  }
  // How far a hanging lamp has swung: 0 straight down, +angle with its light to the left.
  float swing(const char* path) const {
    const dl::Vec3 up = find(path)->rotation().rotate({0, 1, 0});
    return std::atan2(-up.x, -up.y) * 57.29578f;
  }

  GameWorld world;
  dl::SceneObject* player = nullptr;
};

// --- flicker ---

TEST_F(Lamps, AFlickerDimsToZeroAndBackAndTheLampStopsLightingThePlayerOnlyAtTheBottom) {
  load();
  player->setPosition({0, 0, 0});
  bool sawDarkAtZero = false, sawLitAtFull = false;
  for (int i = 0; i < 180; ++i) {
    const float before = light("Tube").intensity;
    world.frame();
    // The detector ran in this frame's step on the intensity of the frame before.
    if (before == 0) {
      EXPECT_FALSE(lit()) << "frame " << i;
      sawDarkAtZero = true;
    }
    if (before == 0.8f && lit()) sawLitAtFull = true;
  }
  EXPECT_TRUE(sawDarkAtZero) << "the flicker never reached exactly 0";
  EXPECT_TRUE(sawLitAtFull);
  EXPECT_FLOAT_EQ(find("Tube")->find<game::Light_Flicker>()->maxIntensity(), 0.8f);
}

TEST_F(Lamps, ALampThatStartsDarkFlickersUpToFullStrength) {
  load();
  EXPECT_FLOAT_EQ(find("DarkTube")->find<game::Light_Flicker>()->maxIntensity(), 1.0f);
  const std::vector<float> values = intensities("DarkTube", 60);
  EXPECT_FLOAT_EQ(*std::max_element(values.begin(), values.end()), 1.0f);
}

TEST_F(Lamps, BurstSettingsDecideHowOftenALampDips) {
  load();
  world.frames(1);
  // (0, 1) flickers: a burst has a flicker only when the draw is exactly 1.
  const std::vector<float> never = intensities("NeverTube", 300);
  EXPECT_EQ(*std::min_element(never.begin(), never.end()), 1.0f);
  // (1, 1) flickers and no pause: 0.1 s a flicker, one after the other.
  world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/lamps/lamps.scene.json");
  const std::vector<float> busy = intensities("BusyTube", 120);
  EXPECT_GE(dipFrames(busy, 0.5f).size(), 14u);
}

TEST_F(Lamps, SwitchedOffAndOnALampRunsOneBurstSequenceInsteadOfTwo) {
  load();
  world.frame();
  dl::RoutineScheduler& routines = world.scene().routines();
  const std::size_t withTube = routines.runningCount();
  find("Tube")->setActive(false);
  world.frame();
  EXPECT_EQ(routines.runningCount(), withTube - 2);
  find("Tube")->setActive(true);
  world.frames(2);
  EXPECT_EQ(routines.runningCount(), withTube - 1);
}

TEST_F(Lamps, FlickerReductionKeepsEveryDipShallowAndNoMoreThanThreeASecond) {
  load(true);
  // The busiest lamp: 0.05 s legs, no pause, two sequences side by side.
  const std::vector<float> values = intensities("BusyTube", 600);
  const float bottom = 1.0f - game::settings::kReducedFlickerDepth;
  EXPECT_GE(*std::min_element(values.begin(), values.end()), bottom - 1e-5f);
  const std::vector<int> dips = dipFrames(values, 0.99f);
  ASSERT_GE(dips.size(), 5u) << "reduced, the lamp should still flicker";
  // In every second, at most 3 dips: any 4 in a row span more than 60 frames.
  for (std::size_t i = 3; i < dips.size(); ++i) EXPECT_GT(dips[i] - dips[i - 3], 60) << "dip " << i;
}

TEST(FlickerLimits, TheOptionScalesDepthAndStretchesFastLegs) {
  GameWorld world;
  namespace s = game::settings;
  EXPECT_FLOAT_EQ(s::flickerBottom(world.ctx, 0.8f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(s::flickerLeg(world.ctx, 0.05f), 0.05f);
  world.settingsStore->setInt(s::kFlickerReduction, 1);
  EXPECT_FLOAT_EQ(s::flickerBottom(world.ctx, 0.8f, 0.0f), 0.6f);
  EXPECT_FLOAT_EQ(s::flickerBottom(world.ctx, 1.0f, 0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(s::flickerLeg(world.ctx, 0.05f), s::kReducedFlickerLeg);
  EXPECT_FLOAT_EQ(s::flickerLeg(world.ctx, 0.5f), 0.5f);
}

// --- sway ---

TEST_F(Lamps, AHangingLampSwingsToThePlusSideFirstAndCarriesItsLitCone) {
  load();
  EXPECT_NEAR(swing("HangingLamp"), 0, 1e-3f);
  world.seconds(1);
  EXPECT_GT(swing("HangingLamp"), 5);
  EXPECT_LT(swing("HangingLamp"), 20);
  world.seconds(1);
  EXPECT_NEAR(swing("HangingLamp"), 20, 0.5f);
  // The cone of a lamp turned +20 about z while hanging points to -x: a player 2 units to
  // the left of the lamp is lit, then dark once the lamp has swung the other way.
  player->setPosition({18, 0, 0});
  world.frames(2);
  EXPECT_TRUE(lit());
  world.seconds(2);
  EXPECT_NEAR(swing("HangingLamp"), -20, 0.5f);
  EXPECT_FALSE(lit());
  player->setPosition({22, 0, 0});
  world.frames(2);
  EXPECT_TRUE(lit());
}

// --- eyes ---

TEST_F(Lamps, EyesFollowAPlayerExactlyAtTheirRangeAndLetGoBeyondIt) {
  load();
  dl::SceneObject* pupil = find("Eyes/Pupil");
  // Straight below, 3 away: the eyes turn upside down and the pupil moves to its offset
  // (a new 0.3 s tween every frame: it closes in on it).
  player->setPosition({40, 0, 0});
  world.seconds(1);
  EXPECT_NEAR(std::fabs(zAngle("Eyes")), 180, 1e-3f);
  EXPECT_NEAR(pupil->localPosition().y, 0.1f, 1e-3f);
  // A hair further: the pupil goes home, and the eyes keep their last turn.
  player->setPosition({40, -0.01f, 0});
  world.seconds(1);
  EXPECT_NEAR(std::fabs(zAngle("Eyes")), 180, 1e-3f);
  EXPECT_NEAR(pupil->localPosition().y, 0, 1e-3f);
  // Within range to the right: up points at the player (-90 about z).
  player->setPosition({42, 3, 0});
  world.frame();
  EXPECT_NEAR(zAngle("Eyes"), -90, 1e-3f);
}

TEST_F(Lamps, ABlinkTakesTwiceItsDurationAndEndsRed) {
  load();
  auto* eyes = find("Eyes")->find<game::EyesFollow>();
  auto& sprite = *find("Eyes")->find<dl::SpriteDrawer>();
  eyes->startRoutine(eyes->BlinkOnce());
  world.seconds(0.2f);
  EXPECT_NEAR(sprite.color.r, 0.1f, 0.02f);
  EXPECT_NEAR(sprite.color.g, 0, 0.02f);
  world.seconds(0.1f);
  EXPECT_LT(sprite.color.r, 0.99f) << "halfway back, not red yet";
  world.seconds(0.12f);
  EXPECT_EQ(sprite.color.r, 1.0f);
  EXPECT_EQ(sprite.color.g, 0.0f);
  EXPECT_EQ(sprite.color.b, 0.0f);
  EXPECT_EQ(sprite.color.a, 1.0f);
}

TEST_F(Lamps, BlinksComeTwoToFourSecondsApart) {
  load();
  auto& sprite = *find("BlinkingEyes")->find<dl::SpriteDrawer>();
  std::vector<int> starts;
  bool blinking = false;
  for (int i = 0; i < 60 * 30; ++i) {
    world.frame();
    const bool now = sprite.color.r < 0.999f;
    if (now && !blinking) starts.push_back(i);
    blinking = now;
  }
  ASSERT_GE(starts.size(), 7u);
  EXPECT_GE(starts[0], 2 * 60 - 2);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 2 * 60 - 2) << i;
    EXPECT_LE(starts[i] - starts[i - 1], 4 * 60 + 2) << i;
  }
}

// --- drip ---

TEST_F(Lamps, TheFirstDripComesAfterTheDelayAndEachVaries) {
  load();
  auto drips = [&] {
    std::vector<dl::PlayRecord> out;
    for (const auto& r : world.audio->played())
      if (r.source == "Drip") out.push_back(r);
    return out;
  };
  world.seconds(1.9f);
  EXPECT_TRUE(drips().empty());
  world.seconds(0.2f);
  ASSERT_EQ(drips().size(), 1u);
  world.seconds(2);
  const auto all = drips();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].clip, "sounds/environment/water_drip.wav");
  EXPECT_NEAR(all[1].time - all[0].time, 2.0, 0.05);
  for (const auto& r : all) {
    EXPECT_TRUE(r.oneShot);
    EXPECT_GE(r.pitch, 0.8f);
    EXPECT_LE(r.pitch, 1.2f);
    EXPECT_GE(r.volume, 0.8f);
  }
}

}  // namespace
}  // namespace dltest
