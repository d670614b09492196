// Inspect: a note or picture the player can read close up. A press of Interact within
// reach (measured in the plane) puts a copy of the close-up `objToInspect` in the middle
// of the shared "InspectHolder" layer, fades the layer in, holds the player and stops
// game time; the next press lets time run again, fades the layer out and removes the
// copy 1.1 s later. Only a press while the object is active in the scene counts.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object_copy.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace game {

class PlayerInputManager;
class Player_Movement;

class Inspect : public dl::Behaviour {
 public:
  bool isOpen = false;
  float range = 1;
  // The close-up picture: a UI element.
  dl::AssetRef<dl::ObjectTemplate> objToInspect;
  // The prompt group; optional.
  dl::Handle<dl::UiGroup> canvas;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed): opens the view when closed, closes it when open.
  void TryInspect(const dl::ActionContext& context);

  float distance() const { return _distance; }
  // The copy currently shown (or still fading out), if any.
  dl::UiRect* spawnedObj() const { return _spawnedObj.get(); }

  static void describe(dl::TypeBuilder<Inspect>& t);

 private:
  void openView();
  void closeView();

  float _distance = 0;
  dl::TweenId _promptFade = 0;  // the prompt fade started last
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<Player_Movement> _pm;
  PlayerInputManager* _pInputManager = nullptr;
  dl::Handle<dl::UiRect> _inspectHolder;
  dl::Handle<dl::UiRect> _spawnedObj;
  // The copy's object, removed on close even if the close-up has no rect of its own.
  dl::Handle<dl::SceneObject> _spawnedCopy;
};

}  // namespace game
