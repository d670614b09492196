/*
 * Flips a group of lamps on an Interact press and keeps a prompt and an optional hum in step.
 * onFrame measures the distance that TryInteract later tests, and steers both fades from the
 * current state, so no code has to start a fade when the state changes. isOn is the single source
 * of truth: applyLights copies it to the lamps and the hum's goal is read from it.
 */
#include "game/Scripts/Interactables/LightSwitch.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void LightSwitch::describe(dl::TypeBuilder<LightSwitch>& t) {
  t.field("lights", &LightSwitch::lights);
  t.field("range", &LightSwitch::range);
  t.field("isOn", &LightSwitch::isOn);
  t.field("audioSource", &LightSwitch::audioSource);
  t.field("interactClip", &LightSwitch::interactClip);
  t.field("backgroundClip", &LightSwitch::backgroundClip);
  t.event("OnLightSwitch", &LightSwitch::OnLightSwitch);
  t.method("PlaySound", &LightSwitch::PlaySound);
}

void LightSwitch::onCreate() {
  _player = dl::Handle<dl::SceneObject>(scene()->findWithTag("Player"));
  if (_player) _pInputManager = dl::Handle<PlayerInputManager>(_player->find<PlayerInputManager>());
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &LightSwitch::TryInteract);
  else
    log("LightSwitch: " + object().path() + ": no player with a PlayerInputManager; the switch cannot be used");
  // The prompt keeps whatever opacity the level gives it until the first frame step.
  _canvasGroup = dl::Handle<dl::UiGroup>(object().findInChildren<dl::UiGroup>());
  // Brings the lamps in line with the level's isOn at once, so lamps saved in the other state do
  // not wait for the first press.
  applyLights();
}

void LightSwitch::onFrame() {
  if (_player) _distance = (_player->position() - object().position()).length();
  if (_canvasGroup) {
    auto fade = _distance <= range ? dl::fadeTo(*scene(), *_canvasGroup, 1, 1.0f)
                                   : dl::fadeTo(*scene(), *_canvasGroup, 0, 2.0f);
    // Keeps the new fade's id so that next frame's fade can replace it; otherwise a fade to 0 and
    // one to 1 could run side by side and fight over the opacity.
    _promptFade = fade.replacing(_promptFade).id();
  }
  if (backgroundClip && audioSource) {
    _humFade = dl::tweenFloat(
                   *scene(), *audioSource, [](dl::SoundSource& s) { return s.volume; },
                   [](dl::SoundSource& s, float v) { s.volume = v; }, isOn ? 1.0f : 0.0f, 1.0f)
                   .replacing(_humFade)
                   .id();
  }
}

void LightSwitch::TryInteract(const dl::ActionContext& /*context*/) {
  if (_distance > range || !claimInteract(_pInputManager.get())) return;
  isOn = !isOn;
  applyLights();
  PlaySound();
  // Raised last, so a listener that reads isOn or the lamps sees the state after the flip.
  if (OnLightSwitch.subscriberCount() > 0) OnLightSwitch.raise(this);
}

void LightSwitch::PlaySound() {
  if (!audioSource) return;
  // This is the same volume the hum tween drives: with a backgroundClip set, the next onFrame
  // starts pulling the drawn value back toward 1 or 0.
  audioSource->volume = random().range(0.8f, 1.2f);
  audioSource->pitch = random().range(0.8f, 1.2f);
  if (interactClip) audioSource->playOneShot(interactClip);
}

void LightSwitch::applyLights() {
  for (const auto& lamp : lights)
    if (lamp) lamp->setActive(isOn);
}

}  // namespace game
