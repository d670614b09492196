// Door: a passage the player opens with Interact when within reach (measured in space
// from the door's position plus `centerOffset`). Closed, its collider blocks the player,
// its shadow caster stops lamp light and its sprite (the swung-open panel) is hidden.
// A locked door opens only if the player carries `keyID`, which the unlock uses up. A
// teleporting door never opens: it covers the screen, moves the player to
// `teleportLocation` and uncovers it again. The security console opens a door directly
// with OpenDoor().
#pragma once

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/physics/collider.h"
#include "engine/render/light_blocker.h"
#include "engine/render/sprite_drawer.h"
#include "engine/ui/ui_group.h"

namespace game {

class Inventory_System;
class PlayerInputManager;
class Player_Movement;

class Door : public dl::Behaviour {
 public:
  // From the door's position to the point reach is measured from.
  dl::Vec3 centerOffset;
  dl::AssetRef<dl::SoundClip> openDoorClip;
  dl::AssetRef<dl::SoundClip> closeDoorClip;
  dl::AssetRef<dl::SoundClip> unlockDoorClip;
  dl::AssetRef<dl::SoundClip> doorLockedClip;
  float range = 1;
  // The prompt group; optional.
  dl::Handle<dl::UiGroup> openUI;
  bool isOpen = false;
  // Seconds of the opening and closing scale tweens.
  float duration = 1;
  // The door's x scale when closed: a mirrored sliver.
  float doorCloseSize = -0.01f;
  bool doesTeleport = false;
  dl::Handle<dl::SceneObject> teleportLocation;
  // The full-screen cover of a teleport.
  dl::Handle<dl::UiGroup> fadeImg;
  bool isLocked = false;
  std::string keyID = "NO_KEY_ID";

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void TryOpenDoor(const dl::ActionContext& context);
  // Opens at once: no reach, lock or key check.
  void OpenDoor();

  float distance() const { return _distance; }
  // Whether the player faces the point reach is measured from (or stands in the doorway).
  bool playerFacesDoor() const;
  // Whether a press within reach acts on the door (its prompt shows only then).
  bool answersPress() const;

  static void describe(dl::TypeBuilder<Door>& t);

 private:
  dl::Routine CloseDoor();
  dl::Routine Teleport();
  void play(const dl::AssetRef<dl::SoundClip>& clip);
  void setShadowCaster(bool on);

  float _distance = 0;
  dl::RoutineHandle _closing;
  dl::Handle<dl::SoundSource> _audioSource;
  dl::Handle<Inventory_System> invSystem;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<Player_Movement> _movement;
  PlayerInputManager* _pInputManager = nullptr;
  dl::Handle<dl::CollisionBox> _collider;
  dl::Handle<dl::SpriteDrawer> _sprite;
  dl::Handle<dl::LightBlocker> _shadowCaster;
};

}  // namespace game
