// ElevatorController: the level's exit. It stays locked until both the power (the
// electric box's completed puzzle) and the barricade's removal have been reported, in
// either order. Once usable, its doors open while the player is within reach in the
// plane and close otherwise, and a press of Interact within reach covers the screen,
// puts the player into the car (as a child of `teleportLocation`), tightens the camera,
// uncovers and sets "Start" on the ride's animation.
#pragma once

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"
#include "game/Scripts/Levels/Level_1/ElectricBox/ElectricBox.h"

namespace game {

class Camera_Follow;
class Handle_Barricade;
class PlayerInputManager;

class ElevatorController : public dl::Behaviour {
 public:
  static constexpr float kDoorSeconds = 2;
  static constexpr float kCoverSeconds = 2;
  static constexpr float kRideCameraSmoothTime = 0.08f;
  static constexpr float kRideCameraHeight = 0.5f;

  bool allowInteraction = false;
  dl::Handle<Handle_Barricade> barricade;
  // Reach in the plane; the level sets it.
  float range = 0;
  // The screen cover.
  dl::Handle<dl::UiGroup> fade;
  dl::Handle<dl::SoundSource> audioSource;
  dl::Handle<ElectricBox> electricBox;
  // The door leaves: open at horizontal scale 0, shut at 1.
  dl::Handle<dl::SceneObject> doorR;
  dl::Handle<dl::SceneObject> doorL;
  dl::Handle<dl::SceneObject> teleportLocation;
  dl::Handle<Camera_Follow> camera_Follow;
  // Runs the ride once it gets "Start".
  dl::Handle<dl::AnimationStateMachine> animController;

  void onCreate() override;
  void onFrame() override;

  void tryInteract(const dl::ActionContext& context);
  void OnWiresConnected(dl::Component* sender, const ElectricBox::ElectricBoxPuzzleCompleteArgs& args);
  void OnBarricadesRemoved(dl::Component* sender, const dl::EmptyArgs& args);
  // Both conditions met: the elevator can be used.
  void CheckForRequirements();
  void OpenDoor();
  void CloseDoor();
  dl::Routine TeleportPlayer();

  bool isPowerOn() const { return _isPowerOn; }
  bool isBarricadeRemoved() const { return _isBarricadeRemoved; }
  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<ElevatorController>& t);

 private:
  void setPlayerMayMove(bool allow);

  dl::Handle<dl::UiGroup> _canvas;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
  bool _isPowerOn = false;
  bool _isBarricadeRemoved = false;
  float _distance = 0;
  dl::TweenId _promptFade = 0;  // the prompt fade started last
};

}  // namespace game
