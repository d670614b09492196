#include "game/Scripts/UI/BatteryGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {

// A failing battery's flicker: mostly on, with short drops, about twice a second (well
// under the three flashes a second that are safe, and only a small icon besides).
bool flickerLit(float seconds) {
  const float phase = std::fmod(seconds, 0.9f);
  return phase < 0.3f || (phase > 0.42f && phase < 0.7f);
}

}  // namespace

void BatteryGauge::describe(dl::TypeBuilder<BatteryGauge>& t) {
  t.field("flashLight", &BatteryGauge::flashLight);
  t.field("gauge", &BatteryGauge::gauge);
  t.field("charge", &BatteryGauge::charge);
  t.field("chargeImage", &BatteryGauge::chargeImage);
  t.field("spares", &BatteryGauge::spares);
  t.field("warning", &BatteryGauge::warning);
  t.field("hint", &BatteryGauge::hint);
  t.field("lowSeconds", &BatteryGauge::lowSeconds);
  t.field("hintSeconds", &BatteryGauge::hintSeconds);
  t.field("chargeColor", &BatteryGauge::chargeColor);
  t.field("lowColor", &BatteryGauge::lowColor);
}

float BatteryGauge::lightLeft(const FlashLight& light) {
  if (light.currBatteries <= 0 || light.perbatteryTime <= 0) return 0;
  // The battery in use has given `timePassedPerBattery`; each one after it gives a full
  // battery, and so does a part of one (the drain takes whole batteries).
  return std::max(0.0f, std::ceil(light.currBatteries) * light.perbatteryTime - light.timePassedPerBattery());
}

float BatteryGauge::chargeOfCurrent(const FlashLight& light) {
  if (light.currBatteries <= 0 || light.perbatteryTime <= 0) return 0;
  return std::clamp(1 - light.timePassedPerBattery() / light.perbatteryTime, 0.0f, 1.0f);
}

void BatteryGauge::onCreate() {
  if (!flashLight) log("BatteryGauge: " + object().path() + ": no flashLight; the gauge stays hidden");
  if (charge) _fullWidth = charge->size.x;
  if (gauge) gauge->opacity = 0;
  if (hint) hint->opacity = 0;
  if (warning) warning->text.clear();
}

void BatteryGauge::onFrame() {
  const bool carried = flashLight && flashLight->object().activeInScene();
  if (gauge) gauge->opacity = carried ? 1 : 0;
  if (!carried) return;
  const FlashLight& light = *flashLight;
  const float dt = clock().unscaledDeltaTime();

  if (!_hintStarted) {
    _hintStarted = true;
    showHint(true);
  }
  if (!_hintDone) {
    _hintShownFor += dt;
    if (light.isEnabled || _hintShownFor >= hintSeconds) {
      _hintDone = true;
      showHint(false);
    }
  }

  const float left = lightLeft(light);
  const bool empty = left <= 0;
  const bool low = !empty && left < lowSeconds;
  _lowFor = low ? _lowFor + dt : 0;
  if (charge) charge->size.x = _fullWidth * chargeOfCurrent(light);
  if (chargeImage) {
    chargeImage->color = low ? lowColor : chargeColor;
    // The bar flickers only while the light is on and draining.
    chargeImage->color.a = low && light.isEnabled && !flickerLit(_lowFor) ? 0.15f : 1;
  }
  const int spareCount = std::max(0, static_cast<int>(std::ceil(light.currBatteries)) - 1);
  if (spares) spares->text = spareCount > 0 ? "+" + std::to_string(spareCount) : std::string();
  if (warning) warning->text = empty ? kEmptyText : low ? kLowText : "";
  if (warning) warning->color = lowColor;
}

void BatteryGauge::showHint(bool shown) {
  if (hint) dl::fadeTo(*scene(), *hint, shown ? 1 : 0, shown ? 0.5f : 0.8f).unscaled();
}

}  // namespace game
