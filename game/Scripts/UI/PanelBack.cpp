/*
 * Watches the back controls of a menu panel and turns a new press into a click on its Back button.
 * Enabling the panel records what is already held, and each frame compares against that state.
 */
#include "game/Scripts/UI/PanelBack.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_dropdown.h"

namespace game {

namespace {

// Searches the object and its active descendants; an inactive child is skipped with all that lies
// below it.
bool anyDropdownOpen(const dl::SceneObject& object) {
  for (const dl::UiDropdown* dropdown : object.findAll<dl::UiDropdown>())
    if (dropdown->open()) return true;
  for (const auto& child : object.children())
    if (child->activeSelf() && anyDropdownOpen(*child)) return true;
  return false;
}

}  // namespace

void PanelBack::describe(dl::TypeBuilder<PanelBack>& t) {
  t.field("backButton", &PanelBack::backButton);
  t.field("escape", &PanelBack::escape);
}

bool PanelBack::held() const {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  if (!devices) return false;
  if (escape && !devices->keyboardBlocked() && escapeHeld(*devices)) return true;
  return padEastHeld(*devices);
}

bool PanelBack::dropdownOpen() const { return anyDropdownOpen(object()); }

void PanelBack::onEnable() { _edge.arm(held()); }

void PanelBack::onFrame() {
  // The edge is read before the drop-down check, so it sees the held state each frame, even while
  // a list is open. A button that is not interactable swallows the press.
  if (!_edge.pressed(held()) || dropdownOpen()) return;
  if (backButton && backButton->interactable) backButton->click();
}

}  // namespace game
