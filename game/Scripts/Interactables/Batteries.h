// Batteries: a battery lying in the level. Within reach of the player its prompt fades
// in; a press of Interact adds `batteryAmt` to the flashlight's batteries, plays the
// pickup sound and dissolves the battery, which is gone 2.1 s later. It can be taken once.
#pragma once

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/render/material.h"
#include "engine/render/sprite_drawer.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Player/FlashLight.h"

namespace game {

class PlayerInputManager;

class Batteries : public dl::Behaviour {
 public:
  dl::Handle<FlashLight> flashLight;
  float batteryAmt = 1;
  // The name the pickup line shows.
  std::string displayName = "Battery";
  // Reach, in the plane.
  float range = 1;
  // Plays its own clip as the pickup sound.
  dl::Handle<dl::SoundSource> source;
  // The prompt group; optional.
  dl::Handle<dl::UiGroup> canvas;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void TryPickBattery(const dl::ActionContext& context);
  void PickupBattery();
  void PlayPickupSound();

  float distance() const { return _distance; }
  bool isDissolving() const { return _isDissolving; }

  static void describe(dl::TypeBuilder<Batteries>& t);

 private:
  dl::Handle<dl::SceneObject> _player;
  PlayerInputManager* _pInputManager = nullptr;
  bool _isDissolving = false;
  float _distance = 0;
  // This battery's own material instance (its "_Fade" dissolves this one only), and the
  // drawer that owns it, which the dissolve tween writes through.
  dl::Material* _material = nullptr;
  dl::Handle<dl::SpriteDrawer> _sprite;
};

}  // namespace game
