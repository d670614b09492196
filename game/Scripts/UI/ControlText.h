// ControlText: a line of text that names controls, kept in step with the device the
// player used last and with the remapping. `format` is the line with each control
// written as its action in braces: "[{Interact}] use" reads "[E] use" after a key press
// and "[X] use" or "[Square] use" after a pad's. A walking direction is written
// "{Movement.up}". The text element on the same object shows the result; braces that
// name no action are kept as written.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/Scripts/UI/ControlPrompts.h"

namespace game {

class ControlText : public dl::Behaviour {
 public:
  std::string format;

  void onFrame() override;
  // The format with every action in braces replaced by its control's name.
  std::string compose();

  static void describe(dl::TypeBuilder<ControlText>& t);

 private:
  ControlPrompts _prompts;
};

}  // namespace game
