// The jump scare on its own: the jolt's path and rest pose, its strength following the
// camera-shake option, the sanity it takes (below 0, through a pause, without a death in
// that frame), a loss of 0 that still scares, and the scream's caption.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_clip.h"
#include "engine/settings/settings_store.h"
#include "engine/shake/shake_system.h"
#include "engine/ui/ui_text.h"
#include "entity_fixture.h"
#include "game/Scripts/GameController/GameSettings.h"

namespace dltest {
namespace {

// Calls the scare directly, with the player under the ordinary lamp, so a test need not wait for
// the entity's stare. That lamp raises sanity as frames pass, which is why exact losses are
// compared before the next frame.
class JumpScare : public DarkStrip {
 protected:
  JumpScare() {
    standAt(kLamp);
    // A lamp's first report comes a frame late, so a single frame would not be enough.
    world.frames(3);
  }
  void scare(float loss) { jumpscare->PlayJumpScare(world.ctx.assets.get<dl::SoundClip>(kScream), loss); }
  std::string scareState() {
    return world.scene().find("Screen/Scare")->find<dl::AnimationStateMachine>()->currentStateName();
  }
  std::string caption() { return world.scene().find("Screen/Caption")->find<dl::UiText>()->text; }

  // The jolt's extremes over `seconds`.
  struct Path {
    // The starting values lie far outside any real pose, so the first frame followed replaces all
    // three.
    float minZ = 1e9f, maxZ = -1e9f, maxRoll = -1e9f;
  };
  Path follow(float seconds) {
    Path p;
    // Counts 60 frames a second and drops the fraction: 0.68 s gives 40 frames, not 40.8.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.frame();
      p.minZ = std::min(p.minZ, cam->localPosition().z);
      p.maxZ = std::max(p.maxZ, cam->localPosition().z);
      p.maxRoll = std::max(p.maxRoll, cam->localEuler().z);
    }
    return p;
  }
};

// The three follows run 18, 40 and 37 frames, ending at about 0.3 s, 0.97 s and 1.58 s. The second
// therefore stops just before the roll is released at 1 s.
TEST_F(JumpScare, JoltGoesBackThenInWithARollAndRestsAtZeroWhateverItStartedAt) {
  cam->setLocalPosition({0.3f, -0.2f, 3});
  cam->setLocalEuler({0, 0, 10});
  const float before = sanity->sanity;
  scare(0);  // a loss of 0 still scares
  EXPECT_NEAR(follow(0.3f).minZ, -1, 0.02f) << "back first";
  EXPECT_EQ(scareState(), "scare");
  EXPECT_NEAR(follow(0.68f).maxZ, 2, 0.02f) << "then in";
  EXPECT_NEAR(cam->localEuler().z, 5, 0.05f) << "rolled, and held until 1 s";
  follow(0.62f);
  // Only z returns to 0; x and y keep the values set at the start.
  EXPECT_EQ(cam->localPosition(), (dl::Vec3{0.3f, -0.2f, 0}));
  EXPECT_NEAR(cam->localEuler().z, 0, 1e-4f);
  EXPECT_EQ(screams(), 1);
  EXPECT_GE(sanity->sanity, before);
}

TEST_F(JumpScare, JoltFollowsTheCameraShakeStrength) {
  for (float strength : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "strength " << strength);
    // Reloading replaces the scene's objects, so the standing and the lamp frames from the
    // constructor have to be repeated.
    load();
    standAt(kLamp);
    world.frames(3);
    dl::setShakeScale(world.ctx, strength);
    // Taken after the reload and compared as a difference, so screams from earlier passes do not
    // matter.
    const int screamed = screams();
    const float before = sanity->sanity;
    scare(10);
    EXPECT_EQ(sanity->sanity, before - 10);
    world.frame();
    EXPECT_EQ(scareState(), "scare");
    const Path p = follow(1.6f);
    // At strength 0.5 the path reaches -0.5 and 1 with a roll of 2.5; at 0 the camera stays put.
    EXPECT_NEAR(p.minZ, -1 * strength, 0.02f);
    EXPECT_NEAR(p.maxZ, 2 * strength, 0.02f);
    EXPECT_NEAR(p.maxRoll, 5 * strength, 0.05f);
    EXPECT_EQ(cam->localPosition(), (dl::Vec3{}));
    // The rest of the scare plays at any strength.
    EXPECT_EQ(screams(), screamed + 1);
  }
}

TEST_F(JumpScare, TakesSanityBelowZeroThroughAPauseAndTheFrameGoesOnAlive) {
  sanity->sanity = 10;
  sanity->pauseSanity = true;
  scare(30);
  // 10 - 30 = -20: the loss is neither clamped at 0 nor stopped by the pause.
  EXPECT_EQ(sanity->sanity, -20);
  // Lifted before the frame so that the frame's own sanity update runs on the negative value.
  sanity->pauseSanity = false;
  world.frame();
  EXPECT_FALSE(sanity->killPlayer);
  EXPECT_LT(sanity->sanity, 0) << "the lamp raises it from where it fell";
}

TEST_F(JumpScare, CaptionsTheScreamOnlyWhileCaptionsAreOn) {
  struct Case {
    int option;  // 0 on, 1 off
    const char* shown;
  };
  for (const Case& c : {Case{0, "[a scream behind you]"}, Case{1, ""}}) {
    SCOPED_TRACE(testing::Message() << "captions option " << c.option);
    world.settingsStore->setInt(game::settings::kCaptions, c.option);
    scare(0);
    world.frame();
    EXPECT_EQ(caption(), c.shown);
    // The scene is not reloaded between passes, so the first caption must be gone before the
    // second pass expects an empty one.
    world.seconds(8);
    EXPECT_EQ(caption(), "");
  }
}

}  // namespace
}  // namespace dltest
