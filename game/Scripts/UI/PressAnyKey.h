// PressAnyKey: the stand-in main menu's one behaviour. The first key, pad button or
// mouse click after the scene starts loads `sceneToLoad`. A control already held when
// the scene starts counts only once it is let go and pressed again.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/Scripts/UI/AnyControl.h"

namespace game {

class PressAnyKey : public dl::Behaviour {
 public:
  std::string sceneToLoad = "Level_1";

  void onCreate() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<PressAnyKey>& t) { t.field("sceneToLoad", &PressAnyKey::sceneToLoad); }

 private:
  FreshPress _press;
  bool _loading = false;
};

void registerMenuPlaceholderTypes();

}  // namespace game
