// The fuse code lock: the arrows' wrap, the code it compares with (the level's until the
// telephone publishes one, then the latest), the slide, and the arrows reached with
// pointer clicks and with the keyboard.
#include "engine/core/scene_object.h"
#include "fuses_fixture.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseBoxKeys.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseCode_Arrow.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"

namespace dltest {
namespace {

TEST(FuseCodeDigit, WrapsAtBothEnds) {
  struct Case {
    int digit, step, expected;
  };
  for (const Case c : {Case{9, 1, 0}, Case{0, -1, 9}, Case{4, 1, 5}, Case{4, -1, 3}, Case{8, 1, 9}})
    EXPECT_EQ(game::wrapDigit(c.digit, c.step), c.expected) << c.digit << " by " << c.step;
}

class FuseCodeLock : public FuseBoxRoom {
 protected:
  void SetUp() override {
    FuseBoxRoom::SetUp();
    lock().OnPuzzle1Complete.subscribe([this](dl::Component*, const dl::EmptyArgs&) { ++solved; });
  }
  void publish(int code) {
    auto* telephone = at("Telephone").find<game::Telephone>();
    telephone->OnCodeGenerated.raise(telephone, {code});
  }
  int solved = 0;
};

TEST_F(FuseCodeLock, PointerClicksOnTheArrowsCountTheDigitsAndTheLevelCodeOpens) {
  openAndSettle();
  ASSERT_EQ(activeCamera(), &at("InspectCamera"));
  hand.click("View/CodeLock/Up1");  // 0 up: 1
  EXPECT_EQ(digit(1), "1");
  hand.click("View/CodeLock/Down1");
  hand.click("View/CodeLock/Down1");  // 0 down: 9
  EXPECT_EQ(digit(1), "9");
  EXPECT_TRUE(logged("Clicked"));
  EXPECT_TRUE(logged("89"));
  hand.click("View/CodeLock/Up0");  // 99
  EXPECT_EQ(solved, 0);
  hand.click("View/CodeLock/Up1");  // 9 up: 0, and 90 is the level's code
  EXPECT_EQ(digit(1), "0");
  EXPECT_EQ(solved, 1);
  EXPECT_TRUE(box().puzzle1Complete);
  world.seconds(5.1f);  // the panel slides up out of the way
  EXPECT_NEAR(at("View/CodeLock").localPosition().y, game::Lvl1_FuseCode::kSlideHeight, 1e-3);
}

TEST_F(FuseCodeLock, OnlyTheLatestPublishedCodeOpens) {
  digit(0) = "9";
  digit(1) = "0";
  publish(12);
  lock().CheckNumber();  // the level's 90 no longer opens
  EXPECT_EQ(solved, 0);
  publish(34);
  digit(0) = "1";
  digit(1) = "2";
  lock().CheckNumber();
  EXPECT_EQ(solved, 0);
  digit(0) = "3";
  digit(1) = "4";
  lock().CheckNumber();
  lock().CheckNumber();  // every later match raises again
  EXPECT_EQ(solved, 2);
}

TEST_F(FuseCodeLock, DisplaysThatAreNotDigitsAreNamedAndNeverOpen) {
  digit(0) = "x";
  lock().CheckNumber();
  at("View/CodeLock/Up0").find<game::FuseCode_Arrow>()->Press();
  EXPECT_EQ(digit(0), "x");
  EXPECT_EQ(solved, 0);
  const auto& lines = world.ctx.log.captured();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("View/CodeLock/Digits/D0") != std::string::npos && l.find("not a number") != std::string::npos;
  }));
}

TEST_F(FuseCodeLock, KeyboardAndGamepadReachEveryArrow) {
  auto& keys = *at("View/CodeLock").find<game::FuseBoxKeys>();
  tap("<Keyboard>/enter");  // closed: the keys do nothing
  EXPECT_EQ(digit(0), "8");
  openAndSettle();
  EXPECT_TRUE(at("View/CodeLock/Highlight").activeSelf());
  tap("<Keyboard>/enter");  // Up0: 90 opens
  EXPECT_EQ(digit(0), "9");
  EXPECT_EQ(solved, 1);
  tap("<Keyboard>/downArrow");
  tap("<Keyboard>/rightArrow");
  tap("<Keyboard>/rightArrow");  // past the edge: stays on Down1
  EXPECT_EQ(keys.chosen(), 3);
  EXPECT_FLOAT_EQ(at("View/CodeLock/Highlight").position().x, at("View/CodeLock/Down1").position().x);
  tap("<Gamepad>/buttonSouth");  // Down1: 0 down is 9
  EXPECT_EQ(digit(1), "9");
  tap("<Gamepad>/dpad/up");
  tap("<Gamepad>/dpad/left");
  EXPECT_EQ(keys.chosen(), 0);
  tap("<Keyboard>/rightArrow");
  tap("<Keyboard>/enter");  // Up1: 9 up is 0, and 90 opens again
  EXPECT_EQ(digit(1), "0");
  EXPECT_EQ(solved, 2);
}

}  // namespace
}  // namespace dltest
