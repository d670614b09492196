/*
 * Enters seven component classes in the type registry, among them some from the level, UI and game
 * controller folders.
 */
#include "game/Scripts/Interactables/PassageTypes.h"

#include "game/Scripts/GameController/SetMaxTween.h"
#include "game/Scripts/Interactables/Door.h"
#include "game/Scripts/Interactables/Inspect.h"
#include "game/Scripts/Interactables/Locker.h"
#include "game/Scripts/Interactables/NewLevelDisplay.h"
#include "game/Scripts/Levels/Level_1/ShowHiddenItem.h"
#include "game/Scripts/UI/UI_Animations.h"

namespace game {

// Each type needs its header included above, because the template is instantiated here and a
// forward declaration would not be enough to register it.
void registerPassageAndInspectTypes() {
  dl::registerType<Door>("Door");
  dl::registerType<Locker>("Locker");
  dl::registerType<Inspect>("Inspect");
  dl::registerType<ShowHiddenItem>("ShowHiddenItem");
  dl::registerType<NewLevelDisplay>("NewLevelDisplay");
  dl::registerType<UI_Animations>("UI_Animations");
  dl::registerType<SetMaxTween>("SetMaxTween");
}

}  // namespace game
