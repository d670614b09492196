// The autoplay's decisions on plain values: where it stands to use something, how it
// keeps out of light while a creature crosses, the arrows of the code lock, the fuse
// switches, and the lines it prints.
#include "app/autoplay_moves.h"

#include <gtest/gtest.h>

#include "app/autoplay_session.h"

namespace dlapp::autoplay {
namespace {

// --- where to stand ---

TEST(AutoplaySpot, StandsWithinReachAndClearOfAnOpenDoor) {
  // A light switch 2 units from an open door's reach: pressing E next to both would
  // close the door again.
  const Reach lightSwitch{{36, 1.3f, 0.4f}, 2, ReachKind::Space};
  const Reach openDoor{{34.59f, 0, -0.05f}, 1.5f, ReachKind::Space};
  const dl::Vec3 feet{30, 0, 0};
  auto spot = interactionSpot(feet.x, feet, lightSwitch, {openDoor});
  ASSERT_TRUE(spot);
  EXPECT_TRUE(lightSwitch.covers({*spot, 0, 0}, 0.1f));
  EXPECT_FALSE(openDoor.covers({*spot, 0, 0}));
}

TEST(AutoplaySpot, NoSpotWhenTheReachesCannotBeTold) {
  const Reach target{{10, 1, 0}, 1.5f, ReachKind::Plane};
  const Reach same{{10, 0, 0}, 3, ReachKind::Plane};
  EXPECT_FALSE(interactionSpot(0, {0, 0, 0}, target, {same}));
  EXPECT_TRUE(interactionSpot(0, {0, 0, 0}, target, {}));
}

TEST(AutoplaySpot, PlaneReachIgnoresDepth) {
  const Reach phone{{45, 0.94f, 3}, 1.8f, ReachKind::Plane};
  EXPECT_TRUE(phone.covers({45, 0, 0}));
  const Reach inSpace{{45, 0.94f, 3}, 1.8f, ReachKind::Space};
  EXPECT_FALSE(inSpace.covers({45, 0, 0}));
}

// --- creatures and lamps ---

TEST(AutoplayDark, NeverStepsIntoALampWhileACreatureCrosses) {
  // Corridor A: lamp 3 lights from 23.1; the player waits in the gap before it.
  const std::vector<LitSpan> lit{{13.1f, 18.9f}, {23.1f, 28.9f}};
  struct Case {
    float x;
    int wanted, expected;
  };
  const Case cases[] = {
      {21.0f, 1, 1},    // the lamp is still well ahead
      {22.3f, 1, 0},    // one more stride would reach its light
      {22.3f, -1, -1},  // away from it is fine
      {19.5f, -1, 0},   // lamp 2 behind is as deadly
      {21.0f, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(safeDirection(c.x, c.wanted, lit, 1.0f), c.expected) << "at " << c.x << " wanting " << c.wanted;
  // Walked step by step towards the lamp, it stops before the light and stays dark.
  float x = 19.5f;
  for (int frame = 0; frame < 600; ++frame) x += 0.05f * static_cast<float>(safeDirection(x, 1, lit, 1.0f));
  EXPECT_FALSE(isLit(x, lit));
  EXPECT_GT(x, 21.9f);
}

TEST(AutoplayDark, LeavesTheLightTheShortWay) {
  const std::vector<LitSpan> lit{{23.1f, 28.9f}};
  EXPECT_EQ(safeDirection(24.0f, 1, lit, 1.0f), -1);
  EXPECT_EQ(safeDirection(28.0f, -1, lit, 1.0f), 1);
  EXPECT_FALSE(isLit(nearestDark(24.0f, lit), lit));
  EXPECT_LT(nearestDark(24.0f, lit), 23.1f);
}

TEST(AutoplayDark, KeepsOutOfASwingingLampsWholeSweep) {
  // Corridor A's hanging lamp lights 7.3-10.4 at one end of its swing, 11.6-14.7 at the
  // other and the floor between as it passes. At 12.4 a player who judged by the moment
  // stood still in the dark half of the swing and was lit when it came back.
  LightMemory memory(5.5);
  const std::vector<LitSpan> left{{7.3f, 10.4f}}, right{{11.6f, 14.7f}};
  memory.see(0.0, 0, right);
  memory.see(1.25, 0, {{9.5f, 12.5f}});
  memory.see(2.5, 0, left);
  EXPECT_EQ(safeDirection(12.4f, 0, left, 1.0f), 0) << "the moment alone looks safe";
  const int step = safeDirection(12.4f, 0, memory.recent(), 1.0f);
  EXPECT_EQ(step, 1) << "out of the sweep, the short way";
  EXPECT_FALSE(isLit(nearestDark(12.4f, memory.recent()), memory.recent()));

  // What is long past, or was seen on another floor, is forgotten.
  memory.see(9.0, 0, {});
  EXPECT_TRUE(memory.recent().empty());
  memory.see(9.1, 0, right);
  memory.see(9.2, -1, {});
  EXPECT_TRUE(memory.recent().empty());
}

TEST(AutoplayDark, RestsUnderTheNearestLamp) {
  const std::vector<LitSpan> lit{{3, 9}, {13, 19}};
  EXPECT_FLOAT_EQ(*nearestLight(11.5f, lit, 10), 16);
  EXPECT_FALSE(nearestLight(40, lit, 10));
}

// --- the code lock and the switches ---

TEST(AutoplayCode, EachDisplayCountsTheShortWayRound) {
  const auto presses = codePresses("000000", "482917");
  ASSERT_EQ(presses.size(), 6u);
  const int counts[] = {4, 2, 2, 1, 1, 3};
  const bool ups[] = {true, false, true, false, true, false};
  for (std::size_t i = 0; i < presses.size(); ++i) {
    EXPECT_EQ(presses[i].display, i);
    EXPECT_EQ(presses[i].count, counts[i]) << i;
    EXPECT_EQ(presses[i].up, ups[i]) << i;
  }
  EXPECT_TRUE(codePresses("731946", "731946").empty());
  // From a digit that is not 0, and across the 9 to 0 step.
  const auto wrap = codePresses("9", "1");
  ASSERT_EQ(wrap.size(), 1u);
  EXPECT_TRUE(wrap[0].up);
  EXPECT_EQ(wrap[0].count, 2);
  EXPECT_EQ(codeDigits(4821, 6), "004821");
}

TEST(AutoplaySwitches, FirstOffSwitchSettlesTheLevelsRow) {
  // The row's links: A on knocks B off; C pulls D along both ways; D on knocks E off.
  std::vector<bool> on{false, true, false, false, true};
  auto press = [&on](std::size_t i) {
    on[i] = !on[i];
    if (i == 0 && on[0]) on[1] = false;
    if (i == 2) on[3] = on[2];
    if ((i == 2 || i == 3) && on[3]) on[4] = false;
  };
  int presses = 0;
  while (auto next = nextSwitchToPress(on)) {
    press(*next);
    ASSERT_LT(++presses, 10);
  }
  EXPECT_EQ(presses, 4);
}

// --- what it prints ---

TEST(AutoplayLines, OutcomeAndSummary) {
  EXPECT_EQ(outcomeLine({OutcomeKind::Finished, "back in the main menu", 301.25}, 2.5, 18075),
            "autoplay: finished in 301.2 s of game time, 2.50 s wall, 7230 frames per second");
  EXPECT_EQ(outcomeLine({OutcomeKind::Stuck, "the fuse box", 1500}, 9, 1),
            "autoplay: stuck at the fuse box after 1500.0 s");
  EXPECT_EQ(outcomeLine({OutcomeKind::Died, "picked up Wires", 80}, 1, 1), "autoplay: died at picked up Wires");
  const std::vector<std::pair<std::uint64_t, Outcome>> runs{
      {7, {OutcomeKind::Finished, "", 1}}, {8, {OutcomeKind::Caught, "", 1}}, {9, {OutcomeKind::Finished, "", 1}}};
  EXPECT_EQ(summaryLine(runs), "autoplay: 3 runs: 2 finished, 1 caught, 0 died, 0 stuck (seeds 7 to 9; caught: 8)");
  EXPECT_EQ(beatPictureName(12, 3, "picked up Crowbar"), "seed12_03_picked-up-Crowbar.png");
}

}  // namespace
}  // namespace dlapp::autoplay
