// HiddenLvl_ChoosingOption: the glow and the prompt that come with reach and go without
// it, the press that switches the hidden part on at once and carries the player there in
// the third blink, and the presses it ignores.
#include "atmosphere_fixture.h"

namespace dltest {
namespace {

const dl::Vec3 kSpawn{52, -20, 0};
const dl::Vec3 kOffset{0, 2, -8};

class HiddenOption : public Atmosphere {
 protected:
  float glow() const { return find("Spot/Glow")->find<dl::LightEmitter>()->intensity; }
  float prompt() const { return opacity("Spot/Prompt"); }
};

TEST_F(HiddenOption, CreationHidesTheGlowThePromptAndTheHiddenPart) {
  EXPECT_FLOAT_EQ(glow(), 0);
  EXPECT_FLOAT_EQ(prompt(), 0);
  EXPECT_FALSE(find("Hidden")->activeSelf());
}

TEST_F(HiddenOption, TheGlowRisesWithReachThenThePromptAndBothFadeWithoutIt) {
  placeAt(-10, 1.4f);  // in reach, measured in space
  // A new reveal every frame: each glides from where the last one left the glow.
  world.seconds(1.05f);
  EXPECT_NEAR(glow(), 0.2f, 0.03f);
  EXPECT_LT(prompt(), 0.1f);  // the prompt waits for the glow
  world.seconds(4);
  EXPECT_NEAR(glow(), 0.2f, 0.001f);
  EXPECT_NEAR(prompt(), 1, 0.03f);

  placeAt(-5);
  world.seconds(5);  // the hide outlasts the reveals already started
  EXPECT_NEAR(glow(), 0, 0.01f);
  EXPECT_NEAR(prompt(), 0, 0.01f);
}

TEST_F(HiddenOption, APressSwitchesTheHiddenPartOnAndTheThirdBlinkCarriesThePlayer) {
  placeAt(-10);
  world.seconds(1);
  interact();
  EXPECT_TRUE(find("Hidden")->activeSelf());
  EXPECT_LT(blink(), 1);  // before the screen goes black
  EXPECT_TRUE(sanity->pauseSanity);
  const float moved = secondsUntil([&] { return player->position() == kSpawn; });
  EXPECT_NEAR(moved, 0.5f + 2 * 2 + 0.8f, 3 * kFrame);
  EXPECT_FLOAT_EQ(blink(), 1);
  EXPECT_EQ(camera->position(), kSpawn + kOffset);
}

TEST_F(HiddenOption, TwoPressesCastTwoSpellsAndTheFirstToEndReleasesSanity) {
  placeAt(-10);
  world.seconds(1);
  const double firstPress = world.ctx.clock.time();
  interact();
  world.seconds(0.5f);
  interact();
  // Both carry the player to the spawn point, the second half a second after the first.
  world.seconds(5);
  EXPECT_EQ(player->position(), kSpawn);
  player->setPosition({0, 0, 0});
  world.seconds(1);
  EXPECT_EQ(player->position(), kSpawn);
  // The first spell ends 8.5 s after its press and lifts the pause for both.
  secondsUntil([&] { return !sanity->pauseSanity; });
  EXPECT_NEAR(world.ctx.clock.time() - firstPress, 8.5, 3 * kFrame);
}

TEST_F(HiddenOption, PressesOutOfReachSwitchedOffOrOnAnInactiveSpotAreIgnored) {
  struct Case {
    const char* what;
    float x;
    bool allowInteract, active;
  };
  for (const Case& c : {Case{"out of reach", -12, true, true}, Case{"switched off", -10, false, true},
                        Case{"inactive", -10, true, false}}) {
    SCOPED_TRACE(c.what);
    GameWorld fresh;
    dl::Scene& s = fresh.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/atmosphere/atmosphere.scene.json");
    fresh.frame();
    s.find("Player")->setPosition({c.x, 0, 0});
    fresh.seconds(1.5f);
    auto* option = s.find("Spot")->find<game::HiddenLvl_ChoosingOption>();
    option->allowInteract = c.allowInteract;
    s.find("Spot")->setActive(c.active);
    const float glowBefore = s.find("Spot/Glow")->find<dl::LightEmitter>()->intensity;
    fresh.devices->press("<Keyboard>/e");
    fresh.frame();
    fresh.devices->release("<Keyboard>/e");
    fresh.seconds(6);
    EXPECT_FALSE(s.find("Hidden")->activeSelf());
    EXPECT_FALSE(s.find("Player")->find<game::Sanity>()->pauseSanity);
    EXPECT_FLOAT_EQ(s.find("Player")->position().x, c.x);
    // Switched off, the glow stays where it was.
    if (!c.allowInteract) {
      EXPECT_NEAR(s.find("Spot/Glow")->find<dl::LightEmitter>()->intensity, glowBefore, 0.01f);
    }
  }
}

}  // namespace
}  // namespace dltest
