// FuseCode_Arrow: one arrow button of the fuse code lock. A pointer press on its collider
// counts the digit of its display up or down (9 up gives 0, 0 down gives 9), clicks, and
// tells the lock through OnValyeChange.
#pragma once

#include <cstdint>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace game {

class FuseCode_Arrow : public dl::Behaviour {
 public:
  // The value is added to the digit.
  enum class ActionPerformed : std::int32_t { IncreaseValue = 1, DecreaseValue = -1 };

  // The display this arrow changes: one decimal digit.
  dl::Handle<dl::UiText> txt;
  ActionPerformed actionToPerform = ActionPerformed::IncreaseValue;
  dl::Event<> OnValyeChange;

  void onCreate() override;
  void onPointerDown() override;

  // What a press does; the keyboard and gamepad chooser of the box calls it too.
  void Press();

  static void describe(dl::TypeBuilder<FuseCode_Arrow>& t);

 private:
  dl::Handle<dl::SoundSource> _source;
};

// The next digit after adding `step` to `digit`, wrapped into 0 to 9.
std::int32_t wrapDigit(std::int32_t digit, std::int32_t step);

}  // namespace game
