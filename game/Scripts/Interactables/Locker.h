// Locker: a cupboard the player opens and closes with Interact when within reach
// (measured in space). Its `door` is the closed panel, squeezed to `doorOpenSize` in x
// when open; its contents are switched on only while it is open. A locked locker needs
// `keyID` in the inventory (used up), or is unlocked from outside by clearing `isLocked`.
// A locker that is not `isEnteractable` at creation never reacts and keeps its prompt
// hidden.
//
// A locked locker answers a press with `lockedClip` and shows `lockedWord` on
// `lockedNote` for a moment, so the player knows it is shut, not broken. While it is open
// and something inside is within reach, a press goes to that: the first press opens, the
// next takes what lies inside, the one after closes.
#pragma once

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"

namespace game {

class Inventory_System;
class PlayerInputManager;

class Locker : public dl::Behaviour {
 public:
  bool isEnteractable = true;
  // The contents; optional.
  dl::Handle<dl::SceneObject> itemsInside;
  // The closed panel, whose x scale is animated.
  dl::Handle<dl::SceneObject> door;
  // Optional: without it the locker opens silently.
  dl::AssetRef<dl::SoundClip> openDoorClip;
  dl::AssetRef<dl::SoundClip> closeDoorClip;
  float range = 1;
  dl::Handle<dl::UiGroup> openUI;
  bool isOpen = false;
  // Seconds of the panel tween.
  float duration = 1;
  // Seconds after a close starts at which the close sound plays.
  float doorCloseSoundOffset = 0;
  // The panel's x scale when open.
  float doorOpenSize = -0.01f;
  bool isLocked = false;
  std::string keyID = "NO_KEY_ID";
  // The answer to a press while locked; both optional. The note's object carries a UI
  // group, shown for `lockedNoteSeconds`.
  dl::AssetRef<dl::SoundClip> lockedClip;
  dl::Handle<dl::UiText> lockedNote;
  std::string lockedWord = "Locked";
  float lockedNoteSeconds = 1.5f;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void TryInteract(const dl::ActionContext& context);
  // Switches the contents on or off; nothing without `itemsInside`.
  void SetItemsActivateStateTo(bool doActivate);

  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<Locker>& t);

 private:
  dl::Routine CloseLocker();
  dl::Routine ShowLockedNote();
  // An item inside, switched on, not yet taken and within its own reach.
  bool contentsWithinReach() const;
  void play(const dl::AssetRef<dl::SoundClip>& clip);

  float _distance = 0;
  dl::TweenId _promptFade = 0;  // the prompt fade started last
  dl::RoutineHandle _closing;
  dl::RoutineHandle _lockedNote;
  dl::Handle<dl::SoundSource> _audioSource;
  dl::Handle<Inventory_System> invSystem;
  dl::Handle<dl::SceneObject> _player;
  PlayerInputManager* _pInputManager = nullptr;
};

}  // namespace game
