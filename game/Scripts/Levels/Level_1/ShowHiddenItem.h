// ShowHiddenItem: something that hides what lies behind it (the office painting). Every
// frame the pointer rests on its collider, it starts sliding to the local position
// `newPos` over `duration` seconds (in-out sine). Nothing slides it back.
//
// Without a pointer (a gamepad) the player moves it by hand: within `range` (0: never) a
// press of Interact slides it the same way, and its prompt (a UI group on it or its
// children) shows while it still hides something. `hiddenItem` (optional) cannot be seen
// or taken while covered: it is switched off until the slide starts, so its own prompt
// never sits on the cover and a press meant for the cover never takes it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/ui/ui_group.h"

namespace game {

class Item;
class PlayerInputManager;

class ShowHiddenItem : public dl::Behaviour {
 public:
  dl::Vec3 newPos;
  float duration = 1;
  float range = 0;
  dl::Handle<Item> hiddenItem;

  void onWake() override;
  void onCreate() override;
  void onFrame() override;
  void onPointerOver() override;

  void TryInteract(const dl::ActionContext& context);
  bool revealed() const { return _revealed; }
  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<ShowHiddenItem>& t);

 private:
  void slideAside();

  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
  dl::Handle<dl::UiGroup> _prompt;
  float _distance = 0;
  bool _revealed = false;
};

}  // namespace game
