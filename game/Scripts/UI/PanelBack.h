// PanelBack: on a menu panel, Escape or the pad's east button does what the panel's Back
// button does (a click, with everything bound to it), so every panel closes one level at
// a time. A press that arrives while the panel opens is not counted, so the press that
// closed the panel above never closes this one too. An open drop-down on the panel takes
// the press first (the UI closes it), and a focused text field keeps Escape for itself.
//
// `escape` off leaves Escape to something else that already answers it on this panel (the
// pause menu, where Escape is the Pause action); the east button still works.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_button.h"
#include "game/Scripts/UI/BackPress.h"

namespace game {

class PanelBack : public dl::Behaviour {
 public:
  dl::Handle<dl::UiButton> backButton;
  bool escape = true;

  void onEnable() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<PanelBack>& t);

 private:
  bool held() const;
  bool dropdownOpen() const;

  PressEdge _edge;
};

}  // namespace game
