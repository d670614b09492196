// The sanity drain assist and the skippable death: the drain scales what the dark takes
// and nothing else; a death can be cut short by a fresh key once its first second has run,
// and only with the assist on.
#include "engine/core/scene.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/player/player_fixture.h"

namespace dltest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLit = 6, kDark = 0;

class Assists : public PlayerRoom {
 protected:
  void option(const char* key, int value) { world.settingsStore->setInt(key, value); }
  // Sanity after one frame at x from `start`.
  float oneFrameFrom(float x, float start) {
    placeAt(x);
    world.frames(2);  // the lamp's first report comes a frame late
    sanity->sanity = start;
    world.frame();
    return sanity->sanity;
  }
  bool stillTheOldScene() { return world.scene().find("OldSceneMarker") != nullptr; }
  void dieInTheDark() {
    placeAt(kDark);
    sanity->sanity = 0;
    world.scene().create("OldSceneMarker");  // a reload starts without it
    world.frame();
    ASSERT_TRUE(sanity->killPlayer);
  }
};

// The room's dark takes 20 a second and its lamp gives 10.
TEST_F(Assists, SanityDrainScalesTheLossInTheDarkAndLeavesTheGainInTheLight) {
  struct Case {
    int option;
    float lossPerSecond;
  };
  for (const Case& c : {Case{0, 20}, Case{1, 15}, Case{2, 10}, Case{7, 20}}) {
    SCOPED_TRACE(c.option);
    option(game::settings::kSanityDrain, c.option);
    EXPECT_NEAR(oneFrameFrom(kDark, 50), 50 - c.lossPerSecond * kFrame, 1e-4f);
    EXPECT_NEAR(oneFrameFrom(kLit, 50), 50 + 10 * kFrame, 1e-4f);
  }
}

TEST_F(Assists, WithTheAssistOnAFreshKeyAfterTheFirstSecondEndsTheDeathAtOnce) {
  option(game::settings::kSkipDeath, 1);
  press("<Keyboard>/d");  // walking into the dark when it came: held, it skips nothing
  dieInTheDark();
  world.seconds(0.5f);
  release("<Keyboard>/d");
  press("<Keyboard>/space");  // too early
  world.seconds(0.6f);
  EXPECT_TRUE(stillTheOldScene());
  release("<Keyboard>/space");
  world.frames(3);
  EXPECT_TRUE(stillTheOldScene());
  press("<Keyboard>/space");
  world.frames(2);
  EXPECT_TRUE(stillTheOldScene()) << "until the key comes up";
  release("<Keyboard>/space");
  world.frames(2);
  EXPECT_FALSE(stillTheOldScene());  // at 1.2 s instead of 13.5 s
  load();
  EXPECT_FALSE(sanity->killPlayer);
}

TEST_F(Assists, WithTheAssistOffKeysLeaveTheDeathToRunItsCourse) {
  dieInTheDark();
  world.seconds(2);
  press("<Keyboard>/space");
  world.seconds(0.5f);
  release("<Keyboard>/space");
  world.seconds(10.8f);  // 13.3 s
  EXPECT_TRUE(stillTheOldScene());
  world.seconds(0.3f);
  EXPECT_FALSE(stillTheOldScene());
}

}  // namespace
}  // namespace dltest
