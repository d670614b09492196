// Password_Fuse_Box: the fuse box of the maintenance room. Within reach, a press of
// Interact opens it: the cover fades in, the view cuts to the inspect camera 8 units in
// front of the code lock (once the lock is solved, the switch panel), the cover fades
// out. The next press, or the back press (Escape, the pad's east button), closes it the
// same way. When the code is entered with the box open, the view follows the lock as it
// slides away for a moment, then moves to the switch panel behind the cover. The player keeps walking meanwhile, and a
// player who walks out of reach cannot close it until back. When the switches are done
// the box's own light dims and OnPuzzleComplete ("fuseSwitchesPuzzle") is raised once.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/render/light_emitter.h"
#include "engine/ui/ui_group.h"

namespace game {

class Lvl1_FuseCode;
class Lvl1_fusesSwitching;
class PlayerInputManager;

class Password_Fuse_Box : public dl::Behaviour {
 public:
  struct PuzzleArgs {
    std::string puzzleName;
  };
  static constexpr float kCameraDistance = 8;
  static constexpr float kDimmedLight = 0.2f;
  // How long the solved lock is watched sliding away before the view moves on.
  static constexpr float kLockLeavesSeconds = 1;

  dl::Handle<dl::LightEmitter> lightSource;
  bool isOpen = false;
  float range = 0;
  // A plain list that others add themselves to.
  dl::Event<PuzzleArgs> OnPuzzleComplete;
  dl::Handle<dl::UiGroup> fade;
  dl::Handle<dl::SceneObject> inspectCamera;
  dl::Handle<dl::SceneObject> gameplayCamera;
  // The code lock, then the switch panel.
  dl::Handle<dl::SceneObject> puzzleOne;
  dl::Handle<dl::SceneObject> puzzleTwo;
  bool puzzle1Complete = false;
  bool puzzle2Complete = false;
  dl::Handle<Lvl1_FuseCode> puzzleOneController;
  dl::Handle<Lvl1_fusesSwitching> puzzleTwoController;

  void onCreate() override;
  void onFrame() override;

  void TryInteract(const dl::ActionContext& context);
  void HandlePuzzleOne();
  void HandlePuzzleTwo();
  dl::Routine FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn);
  dl::Routine ExitPuzzle();
  void OnPuzzle1Complete(dl::Component* sender, const dl::EmptyArgs& args);
  void OnPuzzle2Complete(dl::Component* sender, const dl::EmptyArgs& args);

  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<Password_Fuse_Box>& t);

 private:
  void setOpen(bool open);
  dl::Routine MoveToSwitches();
  void lookAt(const dl::Handle<dl::SceneObject>& target);
  // Starting one switch of the view stops the other, so the latest press wins.
  void startSwitch(dl::Routine routine);

  float _distance = 0;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
  dl::Handle<dl::UiGroup> _canvas;
  dl::RoutineHandle _switch;
};

}  // namespace game
