// The fuse switches: a second press within the flip mirrors from the partial scale, the
// links and the order of the events, the completion that happens once, and the lamps
// that show the goal.
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/render/light_emitter.h"
#include "fuses_fixture.h"
#include "game/Scripts/Interactables/Locker.h"

namespace dltest {
namespace {

class FuseSwitches : public FuseBoxRoom {
 protected:
  void SetUp() override {
    FuseBoxRoom::SetUp();
    for (int i = 0; i < 3; ++i)
      fuse(i).OnStateAlter.subscribe([this, i](dl::Component*, const dl::EmptyArgs&) {
        order.push_back("S" + std::to_string(i) + (panel().isPuzzleComplete ? " complete" : ""));
      });
    panel().OnPuzzle2Complete.subscribe([this](dl::Component*, const dl::EmptyArgs&) { order.push_back("panel"); });
    box().OnPuzzleComplete.subscribe([this](dl::Component*, const game::Password_Fuse_Box::PuzzleArgs& args) {
      order.push_back("box " + args.puzzleName);
    });
  }
  float scaleY(int i) { return at("View/Switches/S" + std::to_string(i)).localScale().y; }
  using State = game::FuseSwitch::CurrentState;
  std::vector<std::string> order;
};

TEST_F(FuseSwitches, SecondPressWithinTheFlipMirrorsFromThePartialScale) {
  fuse(2).AlterState();  // off (-1) to on
  EXPECT_EQ(fuse(2).currState, State::On);
  world.frames(2);
  const float partial = scaleY(2);
  ASSERT_GT(partial, -1);
  ASSERT_LT(partial, 0);  // still mirrored: the second flip aims just above 0
  fuse(2).AlterState();
  EXPECT_FLOAT_EQ(fuse(2).targetYPos(), -partial);
  EXPECT_EQ(fuse(2).currState, State::On);  // the state follows the new target's sign
  world.seconds(0.4f);
  EXPECT_NEAR(scaleY(2), -partial, 1e-4);

  fuse(2).AlterState();  // from -partial: to partial, off
  world.frames(2);
  const float again = scaleY(2);
  fuse(2).AlterState();
  EXPECT_EQ(fuse(2).currState, again > 0 ? State::Off : State::On);
}

TEST_F(FuseSwitches, LinksFlipOnlyInTheirNamedStateAndComeFirst) {
  fuse(1).AlterState();  // S1 on: its link is for off, S2 stays
  EXPECT_EQ(fuse(2).currState, State::Off);
  world.seconds(0.4f);
  fuse(1).AlterState();  // S1 off: pulls S2 on, whose event comes first
  EXPECT_EQ(fuse(2).currState, State::On);
  EXPECT_EQ(order, (std::vector<std::string>{"S1", "S2", "S1"}));
}

TEST_F(FuseSwitches, LinkedFlipCompletesThePanelOnceBeforeThePressedSwitchsEvent) {
  fuse(2).AlterState();  // S2 on; S0 and S1 off
  order.clear();
  fuse(0).Press();  // S0 on pulls S1 on: all on
  EXPECT_EQ(order, (std::vector<std::string>{"box fuseSwitchesPuzzle", "panel", "S1 complete", "S0 complete"}));
  EXPECT_TRUE(panel().isPuzzleComplete);
  EXPECT_FALSE(at("Locker").find<game::Locker>()->isLocked);
  EXPECT_TRUE(at("Spawner").activeSelf());
  EXPECT_TRUE(box().puzzle2Complete);
  world.seconds(1.1f);
  EXPECT_NEAR(at("View/Switches/Buzz").find<dl::SoundSource>()->volume, 0.5f, 1e-4);
  EXPECT_NEAR(at("FuseBox/Light").find<dl::LightEmitter>()->intensity, 0.2f, 1e-4);

  // Frozen: a press does nothing, a forced flip no longer completes again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(fuse(i).isInteractable);
    EXPECT_FALSE(fuse(i).enabled());
  }
  order.clear();
  fuse(2).Press();
  EXPECT_EQ(fuse(2).currState, State::On);
  fuse(2).AlterState();
  world.seconds(0.4f);
  fuse(2).AlterState();
  EXPECT_EQ(order, (std::vector<std::string>{"S2 complete", "S2 complete"}));
}

TEST_F(FuseSwitches, LampsGlowUnderTheSwitchesThatAreOnAndAllBurnBrightOnSuccess) {
  // Two lamps for three switches: the third switch simply has none.
  auto lamp = [&](int i) { return at("View/Switches/L" + std::to_string(i)).find<dl::SpriteDrawer>()->color; };
  using Panel = game::Lvl1_fusesSwitching;
  EXPECT_EQ(lamp(0), Panel::kLampDark);
  EXPECT_EQ(lamp(1), Panel::kLampDark);
  fuse(2).AlterState();  // S2 on
  fuse(1).AlterState();  // S1 on
  EXPECT_EQ(lamp(0), Panel::kLampDark);
  EXPECT_EQ(lamp(1), Panel::kLampGlowing);
  fuse(0).Press();  // S0 on: all on
  ASSERT_TRUE(panel().isPuzzleComplete);
  EXPECT_EQ(lamp(0), Panel::kLampSolved);
  EXPECT_EQ(lamp(1), Panel::kLampSolved);
}

TEST_F(FuseSwitches, LinksThatLoopStopInsteadOfFlippingForEver) {
  // S1 and S2 pull each other in every state: each flip sets off the next.
  fuse(2).switchToAlter = &fuse(1);
  fuse(1).alterWhenOn = fuse(2).alterWhenOn = fuse(2).alterWhenOff = true;
  fuse(1).AlterState();
  const auto& lines = world.ctx.log.captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("form a loop") != std::string::npos; }));
  EXPECT_LT(order.size(), 100u);  // the chain stopped at its depth
}

}  // namespace
}  // namespace dltest
