// Item: something the player can take into the inventory. Within reach (measured in
// space) its prompt fades in; a press of Interact puts its ID into the first free slot,
// raises OnItemPickedUp, plays the pickup sound and dissolves the item, which is gone
// 2.1 s later. A full inventory refuses it and it stays. An important item's light pulses.
// A disabled item (one still covered by something) shows no prompt and ignores the press.
#pragma once

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/render/light_emitter.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_drawer.h"
#include "engine/ui/ui_group.h"

namespace game {

class PlayerInputManager;

class Item : public dl::Behaviour {
 public:
  std::string item_ID;
  // The name the pickup line shows; empty: the ID with its underscores as spaces.
  std::string displayName;
  // Reach in space; level data sets it.
  float range = 0;
  // Plays its own clip as the pickup sound.
  dl::Handle<dl::SoundSource> source;
  // Shown in the slot instead of the item's own sprite; optional.
  dl::AssetRef<dl::Sprite> customeSprite;
  // The slot's size while it holds this item.
  dl::Vec2 customeSize{100, 100};
  dl::Event<dl::EmptyArgs> OnItemPickedUp;
  // The item's light pulses between minVal and maxVal, delayTime seconds each way.
  bool isImportant = false;
  dl::Handle<dl::LightEmitter> lightSource;
  float minVal = 0;
  float maxVal = 0;
  float delayTime = 0;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void Interact(const dl::ActionContext& context);
  void PickupItem();
  void PlayPickupSound();

  float distance() const { return _distance; }
  bool isDissolving() const { return _isDissolving; }

  static void describe(dl::TypeBuilder<Item>& t);

 private:
  dl::Routine pulseLight();

  dl::Handle<dl::UiGroup> _canvasGroup;
  bool _isDissolving = false;
  float _distance = 0;
  // This item's own material instance, so one item dissolves without touching others.
  dl::Material* _material = nullptr;
  dl::Handle<dl::SpriteDrawer> _spriteRenderer;
  dl::Handle<dl::SceneObject> _player;
  PlayerInputManager* _pInputManager = nullptr;
};

}  // namespace game
