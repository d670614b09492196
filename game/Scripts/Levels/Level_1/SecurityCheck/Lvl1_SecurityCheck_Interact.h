// Lvl1_SecurityCheck_Interact: the security station around the console. A usable object
// near the player: its prompt fades in within reach, and a press of Interact opens the
// station (the screen cover fades in, the view switches to an inspect camera 8 units in
// front of the console, the cover fades out; the console starts up unless it is down; the
// input field fades in and the player stops walking). The next press closes it the same
// way. While the console's input field has the keyboard, Interact's key types into it,
// except into an empty field: there it leaves the station, as it does when nothing is
// being typed.
//
// The back press (Escape, the pad's east button, Pause) steps back one level: a field
// being typed into or holding text is emptied and lets the keyboard go; with an empty
// field the station closes.
//
// The console's bypass is reported at once through OnSecurityPuzzleComplete ("bypass
// Security"), and again at every exit from the station afterwards ("SecurityGate").
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/input/control.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text_field.h"
#include "game/Scripts/Levels/Level_1/SecurityCheck/SecurityCheck.h"
#include "game/Scripts/Player/PlayerInputManager.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/UI/BackPress.h"

namespace game {

class Lvl1_SecurityCheck_Interact : public dl::Behaviour {
 public:
  struct SecurityPuzzleCompleteArgs {
    std::string puzzleName;
  };
  static constexpr const char* kBypassName = "bypass Security";
  static constexpr const char* kExitName = "SecurityGate";
  // The inspect camera sits this far in front of the puzzle it shows.
  static constexpr float kInspectDistance = 8;

  dl::Handle<Player_Movement> player;
  bool isOpen = false;
  float range = 0;
  // A plain list that listeners add themselves to (not found by name).
  dl::Event<SecurityPuzzleCompleteArgs> OnSecurityPuzzleComplete;
  dl::Handle<dl::UiGroup> fade;
  dl::Handle<dl::SceneObject> inspectCamera;
  dl::Handle<dl::SceneObject> gameplayCamera;
  bool isPuzzleOneComplete = false;
  dl::Handle<dl::SceneObject> puzzleOne;
  dl::Handle<SecurityCheck> puzzleOneController;
  dl::Handle<dl::UiTextField> userInput;
  dl::Handle<dl::UiGroup> inputFieldCanvasGroup;

  Lvl1_SecurityCheck_Interact() = default;
  // A copy starts without the player, its prompt and a running camera switch.
  Lvl1_SecurityCheck_Interact(const Lvl1_SecurityCheck_Interact& other);

  void TryInteract(const dl::ActionContext& context);
  void HandlePuzzleOne();
  dl::Routine FocusOnPuzzle(dl::Handle<dl::SceneObject> objectToFocusOn);
  dl::Routine ExitPuzzle();
  void OnPuzzleOneSignalReceive(dl::Component* sender, const dl::EmptyArgs& args);
  // One level back, as the back press does.
  void StepBack();

  float distance() const { return _distance; }

  void onCreate() override;
  void onFrame() override;

  static void describe(dl::TypeBuilder<Lvl1_SecurityCheck_Interact>& t);

 private:
  void startCameraSwitch(dl::Routine routine);
  void fadeCover(float opacity);
  void setOpen(bool open);
  // The keys that leave while the field has the keyboard, read before the UI takes them.
  void watchTypingKeys();
  bool typing() const;
  dl::ControlId interactKey() const;

  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputmanager;
  dl::Handle<dl::UiGroup> _canvas;
  float _distance = 0;
  // The running FocusOnPuzzle or ExitPuzzle: starting one stops the other.
  dl::RoutineHandle _cameraSwitch;
  PressEdge _escapeEdge, _interactKeyEdge;
};

}  // namespace game
