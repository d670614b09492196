// The barricade: how long a plank takes to hold off, the drain on release and out of
// reach, the dead hold while a plank comes off, the plank's fall, sound and fade, the
// completion (tool taken, one event, the barricade gone) and the switched-off barricade.
#include <string>

#include "elevator_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/sprite_drawer.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_slider.h"

namespace dltest {
namespace {

class Barricade : public Lobby {
 protected:
  void SetUp() override {
    Lobby::SetUp();
    placePlayer(0);  // 1 from the barricade: within its reach of 1.5
    giveCrowbar();
  }
  std::size_t planksLeft() { return barricade().activePlanks.size(); }
  float slider() { return at("HUD/Slider").find<dl::UiSlider>()->value; }
  int dropSounds() {
    int n = 0;
    for (const auto& played : world.audio->played())
      if (played.clip == "sounds/environment/plank_drop.wav") ++n;
    return n;
  }
};

// Hold needed = timeToRemoveOne / increaseMp; a frame either side of it tells.
TEST_F(Barricade, APlankComesOffAfterTimeToRemoveOneOverIncreaseMpOfHolding) {
  struct Case {
    float increaseMp, seconds;
  };
  for (const Case c : {Case{1, 3}, Case{2, 1.5f}}) {
    SCOPED_TRACE(c.increaseMp);
    SetUp();
    barricade().increaseMp = c.increaseMp;
    holdInteract();
    world.seconds(c.seconds - 0.05f);
    EXPECT_TRUE(barricade().allowToBreak());
    EXPECT_NEAR(slider(), (c.seconds - 0.05f) * c.increaseMp, 0.05f);
    EXPECT_FLOAT_EQ(at("HUD/Slider").find<dl::UiSlider>()->maxValue, 3);
    world.seconds(0.1f);
    EXPECT_FALSE(barricade().allowToBreak());  // the first plank is coming off
    EXPECT_FLOAT_EQ(at("Barricade/Plank0").find<dl::PhysicsBody>()->gravityScale, 1);
    EXPECT_FLOAT_EQ(at("Barricade/Plank1").find<dl::PhysicsBody>()->gravityScale, 0);
    releaseInteract();
    world.frame();
  }
}

TEST_F(Barricade, ReleaseDrainsAndPressingAgainResumesFromWhatIsLeft) {
  holdInteract();
  world.seconds(2);
  releaseInteract();
  world.seconds(1);
  EXPECT_NEAR(barricade().timeHeld(), 1, 0.05f);
  holdInteract();
  world.seconds(0.5f);
  EXPECT_NEAR(barricade().timeHeld(), 1.5f, 0.05f);
  releaseInteract();
  world.seconds(1.6f);
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);  // clamped at 0, never below
  EXPECT_FLOAT_EQ(slider(), 0);
  EXPECT_EQ(planksLeft(), 3u);
}

TEST_F(Barricade, WalkingAwayDrainsEvenWhileHeld) {
  holdInteract();
  world.seconds(2);
  placePlayer(-1);  // 2 away
  world.seconds(1);
  EXPECT_NEAR(barricade().timeHeld(), 1, 0.05f);
  EXPECT_TRUE(barricade().isHeldDown());
}

TEST_F(Barricade, WithoutTheToolHoldingDoesNothingButThePromptShows) {
  inventory().RemoveItem("Crowbar");
  holdInteract();
  world.seconds(4);
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);
  EXPECT_EQ(planksLeft(), 3u);
  EXPECT_GT(at("Barricade/Prompt").find<dl::UiGroup>()->opacity, 0.9f);
}

TEST_F(Barricade, HoldingDuringARemovalDoesNothingWhileTheSliderDrains) {
  holdInteract();
  world.seconds(3.05f);
  ASSERT_FALSE(barricade().allowToBreak());
  world.seconds(0.5f);
  EXPECT_GT(slider(), 0);  // draining, not filling
  EXPECT_LT(slider(), 3);
  world.seconds(0.6f);  // decreaseMp = 1 s of drain
  EXPECT_FLOAT_EQ(slider(), 0);
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);
  world.seconds(0.2f);  // 1 s of fall and 0.5 s of pause: still held, nothing grows meanwhile
  EXPECT_FALSE(barricade().allowToBreak());
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);
  world.seconds(0.2f);
  EXPECT_TRUE(barricade().allowToBreak());
  EXPECT_EQ(planksLeft(), 2u);
}

TEST_F(Barricade, ThePlankFallsSoundsAtSoundDelayAndFadesAtOneSecond) {
  holdInteract();
  world.seconds(3.02f);
  ASSERT_FALSE(barricade().allowToBreak());
  releaseInteract();
  dl::SceneObject& plank = at("Barricade/Plank0");
  const float startY = plank.position().y;
  world.seconds(0.25f);
  EXPECT_EQ(dropSounds(), 0);
  EXPECT_LT(plank.position().y, startY);  // falling
  world.seconds(0.1f);
  EXPECT_EQ(dropSounds(), 1);
  world.seconds(0.6f);  // 0.95 s after the release
  EXPECT_FLOAT_EQ(plank.find<dl::SpriteDrawer>()->color.a, 1);
  EXPECT_TRUE(plank.find<dl::CollisionBox>()->enabled());
  EXPECT_EQ(planksLeft(), 3u);
  world.seconds(0.6f);
  const dl::Color c = plank.find<dl::SpriteDrawer>()->color;
  EXPECT_LT(c.a, 1);
  EXPECT_GT(c.a, 0);
  EXPECT_FLOAT_EQ(c.r, 0.8f);  // only the alpha goes
  EXPECT_FALSE(plank.find<dl::CollisionBox>()->enabled());
  EXPECT_EQ(planksLeft(), 2u);
  world.seconds(1.2f);
  EXPECT_FLOAT_EQ(plank.find<dl::SpriteDrawer>()->color.a, 0);
  EXPECT_EQ(plank.find<dl::PhysicsBody>(), nullptr);  // its body is gone, the plank stays
}

TEST_F(Barricade, TheLastPlankRaisesTheEventOnceTakesTheToolAndTheBarricadeGoes) {
  int raised = 0;
  bool emptyWhenRaised = false;
  barricade().OnBarricadesRemoved.subscribe([&](dl::Component* sender, const dl::EmptyArgs&) {
    EXPECT_EQ(sender, &barricade());
    emptyWhenRaised = barricade().activePlanks.empty();
    ++raised;
  });
  holdInteract();
  // Each plank: 3 s of hold, then 1 s to leave the list (+0.5 s pause before the next).
  int framesSinceEmpty = -1;
  for (int i = 0; i < 60 * 20 && raised == 0; ++i) {
    world.frame();
    if (framesSinceEmpty >= 0) ++framesSinceEmpty;
    if (framesSinceEmpty < 0 && barricade().activePlanks.empty()) framesSinceEmpty = 0;
  }
  ASSERT_EQ(raised, 1);
  EXPECT_TRUE(emptyWhenRaised);
  EXPECT_EQ(framesSinceEmpty, 1);  // the frame right after, not after the pause
  EXPECT_FALSE(inventory().CheckForItem("Crowbar"));
  world.seconds(0.9f);
  EXPECT_NE(world.scene().find("Barricade"), nullptr);
  EXPECT_EQ(raised, 1);
  world.seconds(0.2f);
  EXPECT_EQ(world.scene().find("Barricade"), nullptr);
}

TEST_F(Barricade, SwitchedOffItIgnoresThePlayerAndLeavesThePrompt) {
  barricade().isInteractive = false;
  world.seconds(2.1f);  // the fade the first frame started has run out
  at("Barricade/Prompt").find<dl::UiGroup>()->opacity = 0.4f;
  holdInteract();
  world.seconds(4);
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);
  EXPECT_EQ(planksLeft(), 3u);
  EXPECT_FLOAT_EQ(at("Barricade/Prompt").find<dl::UiGroup>()->opacity, 0.4f);
  EXPECT_EQ(dropSounds(), 0);
}

}  // namespace
}  // namespace dltest
