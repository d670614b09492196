// BatteryGauge: the flashlight's battery in the HUD. Hidden until the flashlight is carried;
// then a small battery whose bar shows the charge left in the battery in use, with the
// spare batteries counted beside it ("+2"). When the light left in every battery carried
// falls under `lowSeconds` the bar flickers in `lowColor` and the warning says "Battery
// low"; once the last battery is used up it says "No battery" until another is picked up.
//
// The first time the flashlight is carried, `hint` (the control that switches it on, drawn
// for the device used last) fades in, and fades out at the first switch-on, or after
// `hintSeconds` if the player never tries it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Player/FlashLight.h"

namespace game {

class BatteryGauge : public dl::Behaviour {
 public:
  static constexpr const char* kLowText = "Battery low";
  static constexpr const char* kEmptyText = "No battery";

  dl::Handle<FlashLight> flashLight;
  // The whole indicator, shown while the flashlight is carried.
  dl::Handle<dl::UiGroup> gauge;
  // The bar inside the battery: its width at full charge is its width in the level data.
  dl::Handle<dl::UiRect> charge;
  dl::Handle<dl::UiImage> chargeImage;
  dl::Handle<dl::UiText> spares;
  dl::Handle<dl::UiText> warning;
  dl::Handle<dl::UiGroup> hint;
  float lowSeconds = 10;
  float hintSeconds = 15;
  dl::Color chargeColor{0.86f, 0.8f, 0.6f, 1};
  dl::Color lowColor{0.9f, 0.3f, 0.18f, 1};

  // Seconds of light left in every battery the flashlight holds.
  static float lightLeft(const FlashLight& light);
  // The share of the battery in use that is left, 0..1.
  static float chargeOfCurrent(const FlashLight& light);

  void onCreate() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<BatteryGauge>& t);

 private:
  void showHint(bool shown);

  float _fullWidth = 0;
  bool _hintStarted = false;
  bool _hintDone = false;
  float _hintShownFor = 0;
  float _lowFor = 0;
};

}  // namespace game
