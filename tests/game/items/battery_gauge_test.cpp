// The HUD's battery: hidden until the flashlight is carried, the charge of the battery in
// use and the spares, the warning and the flicker before the last one dies, and the hint
// that says how to switch the light on after the pickup.
#include <gtest/gtest.h>

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Player/FlashLight.h"
#include "game/Scripts/UI/BatteryGauge.h"
#include "support/game_world.h"

namespace dltest {
namespace {

class GaugeRoom {
 public:
  GaugeRoom() {
    world.load(std::string(DIMLIGHT_TEST_DATA_DIR) + "/items/battery_gauge.scene.json");
    light = world.scene().find("Player/FlashLight")->find<game::FlashLight>();
    world.frame();
  }
  template <class T>
  T& at(const char* path) {
    return *world.scene().find(path)->find<T>();
  }
  void pickUp() {
    light->object().setActive(true);
    world.frame();
  }
  void flashlightButton() {
    world.devices->press("<Keyboard>/f");
    world.frame();
    world.devices->release("<Keyboard>/f");
    world.frame();
  }
  float gauge() { return at<dl::UiGroup>("HUD/Battery").opacity; }
  float hint() { return at<dl::UiGroup>("HUD/Hint").opacity; }
  float chargeWidth() { return at<dl::UiRect>("HUD/Battery/Charge").size.x; }
  const std::string& spares() { return at<dl::UiText>("HUD/Battery/Spares").text; }
  const std::string& warning() { return at<dl::UiText>("HUD/Battery/Warning").text; }
  float chargeAlpha() { return at<dl::UiImage>("HUD/Battery/Charge").color.a; }

  GameWorld world;
  game::FlashLight* light = nullptr;
};

TEST(BatteryGauge, HiddenUntilTheFlashlightIsCarriedThenTheHintGoesAtTheFirstSwitchOn) {
  GaugeRoom room;
  room.world.seconds(1);
  EXPECT_EQ(room.gauge(), 0);
  EXPECT_EQ(room.hint(), 0);

  room.pickUp();
  EXPECT_EQ(room.gauge(), 1);
  room.world.seconds(1);
  EXPECT_FLOAT_EQ(room.hint(), 1) << "the control to press shows after the pickup";
  room.flashlightButton();
  room.world.seconds(1);
  EXPECT_EQ(room.hint(), 0) << "gone once the player has switched it on";
  room.flashlightButton();  // off again: the hint does not come back
  room.world.seconds(1);
  EXPECT_EQ(room.hint(), 0);
}

TEST(BatteryGauge, AHintNeverActedOnFadesAfterItsTime) {
  GaugeRoom room;
  room.pickUp();
  room.world.seconds(5);
  EXPECT_FLOAT_EQ(room.hint(), 1);
  room.world.seconds(2);
  EXPECT_EQ(room.hint(), 0);
}

TEST(BatteryGauge, ShowsTheBatteryInUseAndTheSpares) {
  GaugeRoom room;
  room.light->currBatteries = 3;
  room.pickUp();
  EXPECT_FLOAT_EQ(room.chargeWidth(), 80);
  EXPECT_EQ(room.spares(), "+2");
  EXPECT_EQ(room.warning(), "");

  room.flashlightButton();
  room.world.seconds(2.5f);  // a quarter of the first battery used
  EXPECT_NEAR(room.chargeWidth(), 60, 2);
  room.world.seconds(7.5f);  // the first used up: a full one in use, one spare
  EXPECT_NEAR(room.chargeWidth(), 80, 2);
  EXPECT_EQ(room.spares(), "+1");
  EXPECT_EQ(room.warning(), "") << "spares left: no warning yet";
  EXPECT_EQ(room.chargeAlpha(), 1);
}

TEST(BatteryGauge, WarnsAndFlickersBeforeTheLastBatteryDiesThenSaysItIsEmpty) {
  GaugeRoom room;
  room.pickUp();
  room.flashlightButton();
  room.world.seconds(5);  // 5 s left of the last battery, more than the 4 s of warning
  EXPECT_EQ(room.warning(), "");
  room.world.seconds(1.5f);
  EXPECT_EQ(room.warning(), game::BatteryGauge::kLowText);
  bool dimmed = false, lit = false;
  for (int i = 0; i < 90; ++i) {  // 1.5 s of the flicker
    room.world.frame();
    (room.chargeAlpha() < 1 ? dimmed : lit) = true;
  }
  EXPECT_TRUE(dimmed && lit) << "the bar flickers while the last of the light drains";

  room.world.seconds(2);
  EXPECT_FALSE(room.light->isEnabled);
  EXPECT_EQ(room.warning(), game::BatteryGauge::kEmptyText);
  EXPECT_EQ(room.chargeWidth(), 0);

  room.light->currBatteries = 1;  // a battery picked up
  room.world.frame();
  EXPECT_EQ(room.warning(), "");
  EXPECT_FLOAT_EQ(room.chargeWidth(), 80);
}

}  // namespace
}  // namespace dltest
