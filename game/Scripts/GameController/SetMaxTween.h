// SetMaxTween: raises the scene's tween capacity at its start, because several
// behaviours start a new tween every frame (prompts, crates, the elevator doors).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace game {

class SetMaxTween : public dl::Behaviour {
 public:
  static constexpr std::size_t kTweens = 50000;
  static constexpr std::size_t kSequences = 50;

  void onCreate() override;

  static void describe(dl::TypeBuilder<SetMaxTween>&) {}
};

}  // namespace game
