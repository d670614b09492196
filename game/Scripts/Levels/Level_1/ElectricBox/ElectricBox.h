// ElectricBox: the puzzle station of the electric room. Within reach, a press of Interact
// opens it: the screen cover fades in, the view cuts from the gameplay camera to the
// inspect camera 8 units in front of the wire puzzle, the cover fades out, and the player
// stands still. The next press, or the back press (Escape, the pad's east button), closes
// it the same way. Every press, opening or closing,
// takes "Wires" from the player's inventory if they are carried and wakes the wire
// puzzle. Once the puzzle reports completion, every exit from the box raises
// OnElectricBoxPuzzleComplete ("ElectricBox") for the elevator.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/ui/ui_group.h"

namespace game {

class PlayerInputManager;
class PuzzleOneController;

class ElectricBox : public dl::Behaviour {
 public:
  struct ElectricBoxPuzzleCompleteArgs {
    std::string puzzleName;
  };
  static constexpr const char* kWiresItem = "Wires";
  static constexpr float kCameraDistance = 8;

  bool isOpen = false;
  // Reach in space; the level sets it.
  float range = 0;
  // A plain list: the elevator adds itself to it directly.
  dl::Event<ElectricBoxPuzzleCompleteArgs> OnElectricBoxPuzzleComplete;
  // The screen cover.
  dl::Handle<dl::UiGroup> fade;
  // Inactive while the box is closed.
  dl::Handle<dl::SceneObject> inspectCamera;
  dl::Handle<dl::SceneObject> gameplayCamera;
  bool isPuzzleOneComplete = false;
  dl::Handle<dl::SceneObject> puzzleOne;
  // Disabled in the level until the player brings the wires.
  dl::Handle<PuzzleOneController> puzzleOneController;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void TryInteract(const dl::ActionContext& context);
  void HandlePuzzleOne();
  dl::Routine FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn);
  dl::Routine ExitPuzzle();
  void OnPuzzleOneSignalReceive(dl::Component* sender, const dl::EmptyArgs& args);

  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<ElectricBox>& t);

 private:
  // Opening and closing, by Interact or by the back press (Escape, the pad's east button).
  void setOpen(bool open);
  // Starting one switch of the view stops the other, so the latest press wins.
  void startSwitch(dl::Routine routine);

  float _distance = 0;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
  dl::Handle<dl::UiGroup> _canvas;
  dl::RoutineHandle _switch;
};

}  // namespace game
