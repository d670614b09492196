// LightSwitch: a switch on the wall that turns a group of lamps on and off. The player
// uses it within `range` (the prompt group, found on the object or its children, fades
// in while in reach); each use flips `isOn`, sets the lamps' objects active to match,
// clicks, and raises OnLightSwitch (a sound scare may listen to it by name). When
// `backgroundClip` is set, the switch's source also carries a looping hum whose volume
// follows the lamps: up to 1 while on, down to 0 while off.
#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"

namespace game {

class PlayerInputManager;

class LightSwitch : public dl::Behaviour {
 public:
  std::vector<dl::Handle<dl::SceneObject>> lights;
  float range = 0;
  // The lamps' state; the level data's value is the state at the start.
  bool isOn = false;
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> interactClip;
  // Never played here: it only says that `audioSource` carries a background sound whose
  // volume the switch controls.
  dl::AssetRef<dl::SoundClip> backgroundClip;
  dl::Event<> OnLightSwitch;

  void onCreate() override;
  void onFrame() override;

  // The Interact handler (performed): flips the lamps when the player is within reach.
  void TryInteract(const dl::ActionContext& context);
  // The click, with a random volume and pitch.
  void PlaySound();

  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<LightSwitch>& t);

 private:
  void applyLights();

  float _distance = 0;
  // Restarted every frame toward a moving goal: each start replaces the last (see replacing()).
  dl::TweenId _promptFade = 0, _humFade = 0;
  dl::Handle<dl::UiGroup> _canvasGroup;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
};

}  // namespace game
