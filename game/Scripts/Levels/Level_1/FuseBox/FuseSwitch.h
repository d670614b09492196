// FuseSwitch: one switch of the fuse panel. It shows its state by the sign of its vertical
// scale (up is on, mirrored is off); a pointer press flips it while it is interactable. A
// flip can pull its linked switch along, in the state `alterWhenOn` or `alterWhenOff`
// names; that flip, and its own event, come before this switch's OnStateAlter.
#pragma once

#include <cstdint>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace game {

class FuseSwitch : public dl::Behaviour {
 public:
  enum class CurrentState : std::int32_t { On = 0, Off = 1 };
  static constexpr float kFlipSeconds = 0.3f;

  bool isInteractable = true;
  // Must match the sign of the vertical scale in the level.
  CurrentState currState = CurrentState::On;
  dl::Handle<FuseSwitch> switchToAlter;
  bool alterWhenOn = false;
  bool alterWhenOff = false;
  dl::Event<> OnStateAlter;

  void onCreate() override;
  void onPointerDown() override;

  // What a pointer press does (nothing once frozen); the box's keyboard and gamepad
  // chooser calls it too.
  void Press();
  // Flips the switch whether or not it is interactable.
  void AlterState();

  float targetYPos() const { return _targetYPos; }

  static void describe(dl::TypeBuilder<FuseSwitch>& t);

 private:
  dl::Handle<dl::SoundSource> _source;
  float _targetYPos = 0;
};

}  // namespace game
