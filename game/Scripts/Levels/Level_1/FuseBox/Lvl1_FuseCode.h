// Lvl1_FuseCode: the fuse code lock. Its digit displays, read left to right as one number,
// must equal the latest code the telephone published (until one is published, the code
// the level gives). After every arrow press it checks; each match raises
// OnPuzzle1Complete and slides the panel up out of the way.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"

namespace game {

class FuseCode_Arrow;

class Lvl1_FuseCode : public dl::Behaviour {
 public:
  // Local height the solved panel slides to, and how long it takes.
  static constexpr float kSlideHeight = 50;
  static constexpr float kSlideSeconds = 5;

  dl::Handle<Telephone> telephone;
  std::int32_t code = 0;
  std::vector<dl::Handle<FuseCode_Arrow>> arrows;
  // Joined in order: the first display is the most significant digit.
  std::vector<dl::Handle<dl::UiText>> texts;
  dl::Event<> OnPuzzle1Complete;

  void onCreate() override;

  void OnCodeGenerate(dl::Component* sender, const Telephone::CodeGeneratedArgs& args);
  void OnValueChange(dl::Component* sender, const dl::EmptyArgs& args);
  void CheckNumber();

  static void describe(dl::TypeBuilder<Lvl1_FuseCode>& t);
};

}  // namespace game
