#include "game/Scripts/Interactables/ProximityReach.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

dl::SceneObject* findPlayer(const dl::Scene& scene) { return scene.findWithTag("Player"); }

PlayerInputManager* playerInputManagerOf(dl::SceneObject* player) {
  return player ? player->find<PlayerInputManager>() : nullptr;
}

float planeDistance(dl::Vec3 a, dl::Vec3 b) { return (a.xy() - b.xy()).length(); }

float spaceDistance(dl::Vec3 a, dl::Vec3 b) { return dl::Vec3::distance(a, b); }

bool claimInteract(PlayerInputManager* manager) { return !manager || manager->claimInteract(); }

void fadePrompt(dl::Scene& scene, dl::UiGroup& prompt, bool inReach, float fadeOutSeconds, dl::TweenId& last) {
  last =
      (inReach ? dl::fadeTo(scene, prompt, 1, 1) : dl::fadeTo(scene, prompt, 0, fadeOutSeconds)).replacing(last).id();
}

dl::UiGroup* findPromptGroup(const dl::SceneObject& object) {
  if (dl::UiGroup* own = object.find<dl::UiGroup>()) return own;
  return object.findInChildren<dl::UiGroup>(true);
}

}  // namespace game
