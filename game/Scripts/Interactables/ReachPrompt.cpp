#include "game/Scripts/Interactables/ReachPrompt.h"

#include "engine/core/scene.h"
#include "game/Scripts/Interactables/ProximityReach.h"

namespace game {

void ReachPrompt::onCreate() {
  _player = findPlayer(*scene());
  if (canvas) canvas->opacity = 0;
}

void ReachPrompt::onFrame() {
  if (!_player || !canvas) return;
  _inReach = withinReach(planeDistance(_player->position(), object().position()), range);
  fadePrompt(*scene(), *canvas, _inReach, kFadeSeconds, _promptFade);
}

}  // namespace game
