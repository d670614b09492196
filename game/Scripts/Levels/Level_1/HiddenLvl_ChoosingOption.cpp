/*
 * Drives a light and a prompt from the player's distance, and turns a press in reach into a
 * hallucination that can carry the player elsewhere. onFrame measures the distance and starts the
 * tweens toward the shown or hidden state. Their ids are kept, so a new tween takes the place of
 * the last one on the same value. Interact relies on the distance from the latest onFrame.
 */
#include "game/Scripts/Levels/Level_1/HiddenLvl_ChoosingOption.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player_Triggers/Hellucinate.h"

namespace game {

void HiddenLvl_ChoosingOption::describe(dl::TypeBuilder<HiddenLvl_ChoosingOption>& t) {
  t.field("allowInteract", &HiddenLvl_ChoosingOption::allowInteract);
  t.field("range", &HiddenLvl_ChoosingOption::range);
  t.field("canvasGroup", &HiddenLvl_ChoosingOption::canvasGroup);
  t.field("light", &HiddenLvl_ChoosingOption::light);
  t.field("targetObj", &HiddenLvl_ChoosingOption::targetObj);
  t.field("spawn", &HiddenLvl_ChoosingOption::spawn);
}

void HiddenLvl_ChoosingOption::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  if (player) _hellucinate = player->find<Hellucinate>();
  _pInputManager = playerInputManagerOf(player);
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &HiddenLvl_ChoosingOption::Interact);
  else
    log("HiddenLvl_ChoosingOption: " + object().path() +
        ": no player with a PlayerInputManager; the option cannot be used");
  // The prompt, the glow and targetObj all start hidden, whatever values the level gives them.
  if (canvasGroup) canvasGroup->opacity = 0;
  if (light) light->intensity = 0;
  if (targetObj) targetObj->setActive(false);
}

void HiddenLvl_ChoosingOption::onFrame() {
  // This also stops the distance from being refreshed, so while allowInteract is false _distance
  // may be old; Interact tests the flag itself for that reason.
  if (!allowInteract || !_player) return;
  _distance = spaceDistance(_player->position(), object().position());
  if (withinReach(_distance, range))
    startRoutine(EnableCanvas());
  else
    DisableCanvas();
}

dl::Routine HiddenLvl_ChoosingOption::EnableCanvas() {
  tweenGlow(kGlow, 1);
  co_await dl::wait(1);
  if (canvasGroup) _promptFade = dl::fadeTo(*scene(), *canvasGroup, 1, 2).replacing(_promptFade).id();
}

void HiddenLvl_ChoosingOption::DisableCanvas() {
  tweenGlow(0, 2);
  // Shares _promptFade with EnableCanvas, so a fade out replaces a fade in that is under way
  // instead of both pulling on the same opacity.
  if (canvasGroup) _promptFade = dl::fadeTo(*scene(), *canvasGroup, 0, 2).replacing(_promptFade).id();
}

void HiddenLvl_ChoosingOption::tweenGlow(float to, float seconds) {
  if (!light) return;
  _glowTween = dl::tweenFloat(
                   *scene(), *light, [](dl::LightEmitter& l) { return l.intensity; },
                   [](dl::LightEmitter& l, float v) { l.intensity = v; }, to, seconds)
                   .replacing(_glowTween)
                   .id();
}

void HiddenLvl_ChoosingOption::Interact(const dl::ActionContext&) {
  if (!object().activeSelf() || !allowInteract || !withinReach(_distance, range)) return;
  DisableCanvas();
  // Comes before the Hellucinate test, so targetObj appears even when nobody can be carried.
  if (targetObj) targetObj->setActive(true);
  if (!_hellucinate) {
    log("HiddenLvl_ChoosingOption: " + object().path() + ": no Hellucinate on the player; nobody is carried");
    return;
  }
  // Blinks count from 0, so 2 is the last of the three. Without a spawn, -1 names no blink and the
  // player gets the blinks without the move.
  if (spawn)
    startRoutine(_hellucinate->StartHellucinate(kBlinks, kBlinkOfTheMove, spawn->position()));
  else
    startRoutine(_hellucinate->StartHellucinate(kBlinks, -1, {}));
}

}  // namespace game
