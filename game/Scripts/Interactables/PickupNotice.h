// PickupNotice: a short line on the screen that names what the player has just picked up
// ("Flashlight", "Battery"), shown for a moment and faded out. It sits on a text element
// whose object carries a UI group; items and batteries announce themselves through
// announcePickup, so a level without a notice simply shows nothing.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_text.h"

namespace dl {
class Scene;
}

namespace game {

class PickupNotice : public dl::Behaviour {
 public:
  // Seconds the line stays fully shown before it fades.
  float showSeconds = 2.5f;

  void onCreate() override;
  // Shows `name`; a second pickup while one shows replaces it and starts the time anew.
  void Show(const std::string& name);

  const std::string& shown() const { return _shown; }

  static void describe(dl::TypeBuilder<PickupNotice>& t);

 private:
  dl::Routine ShowFor(std::string name);

  dl::Handle<dl::UiText> _text;
  dl::RoutineHandle _showing;
  std::string _shown;
};

// Tells the scene's pickup notice, if it has one.
void announcePickup(dl::Scene& scene, const std::string& name);

}  // namespace game
