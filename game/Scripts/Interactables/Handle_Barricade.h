// Handle_Barricade: planks nailed across a passage, pulled off one at a time by holding
// Interact within reach while carrying the tool (`itemID`, "Crowbar" by default). The hold
// fills `slider` at `increaseMp` per second and drains at `decreaseMp` per second when the
// button is up or the player walks away; a full slider drops the first plank, which falls,
// clatters after `soundDelay`, fades over 1 s and loses its collider. After
// `delayBetweenEachPlank` the next one can be worked on. Once the last plank has left
// `activePlanks` the tool is taken (if `doesRemoveItem`), the prompt fades, the barricade
// is destroyed 1.01 s later and OnBarricadesRemoved tells the elevator.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_slider.h"
#include "game/Scripts/Interactables/HoldButton.h"

namespace game {

class PlayerInputManager;

class Handle_Barricade : public dl::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1;
  static constexpr float kBodyRemovalDelay = 1.01f;
  static constexpr float kDestroyDelay = 1.01f;

  // While false the barricade does nothing at all, prompt included.
  bool isInteractive = true;
  bool doesRemoveItem = true;
  std::string itemID = "Crowbar";
  // Reach in space; the level sets it.
  float range = 0;
  // The hold that removes one plank; also the slider's maximum.
  float timeToRemoveOne = 0;
  float increaseMp = 0;
  // Drain per second, and the length in seconds of the reset after a plank comes off.
  float decreaseMp = 0;
  float delayBetweenEachPlank = 0;
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> wooddropClip;
  // From a plank's release to its drop sound.
  float soundDelay = 0;
  // The planks still nailed on; the first one comes off next. Each has a sprite and a box.
  std::vector<dl::Handle<dl::PhysicsBody>> activePlanks;
  dl::Handle<dl::UiGroup> canvas;
  dl::Handle<dl::UiSlider> slider;

  dl::Event<dl::EmptyArgs> OnBarricadesRemoved;

  void onCreate() override;
  void onFrame() override;

  // The started and canceled phases of Interact: they only follow the button.
  void OnButtonDown(const dl::ActionContext& context);
  void OnButtonUp(const dl::ActionContext& context);
  dl::Routine RemoveOne();
  void PlaySound(const dl::AssetRef<dl::SoundClip>& clip);

  float timeHeld() const { return _timeHeld; }
  bool allowToBreak() const { return _allowToBreak; }
  bool isHeldDown() const { return _hold.held(); }
  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<Handle_Barricade>& t);

 private:
  bool playerHasTool() const;
  void complete();
  dl::Routine RemoveBodyLater(dl::Handle<dl::PhysicsBody> body);

  float _distance = 0;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _playerInputManager;
  float _timeHeld = 0;
  bool _allowToBreak = true;
  HoldButton _hold;
  bool _completed = false;
};

}  // namespace game
