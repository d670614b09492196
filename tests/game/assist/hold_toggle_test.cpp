// Hold-to-toggle: with the assist on, one press of Interact starts the planks' and the
// crate's hold and the next press ends it; walking out of reach ends it too. Off, a tap is
// only a tap, as the game was made.
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/climbing/climbing_fixture.h"
#include "game/elevator/elevator_fixture.h"

namespace dltest {
namespace {

class BarricadeToggle : public Lobby {
 protected:
  void SetUp() override {
    Lobby::SetUp();
    placePlayer(0);  // within the barricade's reach
    giveCrowbar();
  }
  void tapInteract() {
    holdInteract();
    world.frame();
    releaseInteract();
    world.frame();
  }
  void toggles(bool on) { world.settingsStore->setInt(game::settings::kHoldToToggle, on ? 1 : 0); }
};

TEST_F(BarricadeToggle, OnePressHoldsUntilTheNextOnlyWithTheAssistOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    SetUp();
    toggles(on);
    tapInteract();
    world.seconds(1);
    EXPECT_EQ(barricade().isHeldDown(), on);
    EXPECT_NEAR(barricade().timeHeld(), on ? 1 : 0, 0.05f);
  }
  tapInteract();  // the second press lets go: the hold drains as after a release
  EXPECT_FALSE(barricade().isHeldDown());
  const float left = barricade().timeHeld();
  world.seconds(0.5f);
  EXPECT_NEAR(barricade().timeHeld(), left - 0.5f, 0.02f);
}

TEST_F(BarricadeToggle, AToggledHoldTakesAPlankOffInTheHoldsOwnTime) {
  toggles(true);
  tapInteract();
  world.seconds(2.9f);
  EXPECT_TRUE(barricade().allowToBreak());
  world.seconds(0.15f);
  EXPECT_FALSE(barricade().allowToBreak());  // 3 s of hold, as with the button kept down
  world.seconds(1.6f);
  EXPECT_EQ(barricade().activePlanks.size(), 2u);
  EXPECT_TRUE(barricade().isHeldDown());  // and it goes on to the next plank
}

TEST_F(BarricadeToggle, WalkingOutOfReachEndsAToggledHold) {
  toggles(true);
  tapInteract();
  placePlayer(-1);  // 2 away
  world.frame();
  placePlayer(0);
  world.seconds(1);
  EXPECT_FALSE(barricade().isHeldDown());
  EXPECT_FLOAT_EQ(barricade().timeHeld(), 0);
}

class CrateToggle : public ClimbingRoom {
 protected:
  CrateToggle() { standAt(30.6f); }
};

TEST_F(CrateToggle, OnePressGrabsTheCrateAndTheNextLetsGo) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    world.settingsStore->setInt(game::settings::kHoldToToggle, on ? 1 : 0);
    tap("<Keyboard>/e");
    world.seconds(1.1f);
    EXPECT_EQ(crate->isGrabbed, on);
  }
  tap("<Keyboard>/e");
  EXPECT_FALSE(crate->isGrabbed);
  EXPECT_TRUE(crateBody->freezeX);
}

}  // namespace
}  // namespace dltest
