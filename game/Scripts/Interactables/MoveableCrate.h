// MoveableCrate: a crate the player drags. Holding Interact within `range` fills the hold
// time (shown on `slider`); from 1 on the crate is grabbed: unfrozen, it copies the player's
// velocity every frame, and a player facing away from it (pulling) is slowed by a heavy
// drag. Letting go drops the hold below 1 on the next frame and freezes the crate again.
// The scrape fades in while a grabbed crate moves; the prompt fades with the reach.
#pragma once

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_slider.h"
#include "game/Scripts/Interactables/HoldButton.h"

namespace game {

class PlayerInputManager;

class MoveableCrate : public dl::Behaviour {
 public:
  // The player's linear drag while it pulls the crate.
  static constexpr float kPullDrag = 50;
  // Above this speed a grabbed crate scrapes.
  static constexpr float kScrapeSpeed = 0.1f;
  static constexpr float kPromptFadeSeconds = 1;
  static constexpr float kScrapeFadeSeconds = 0.25f;

  bool isGrabbed = false;
  float range = 2;
  // Hold time gained per second while Interact is held, and lost per second otherwise.
  float increaseSpeed = 1;
  float decreaseSpeed = 2;
  // The looping scrape; silent from the creation step on.
  dl::Handle<dl::SoundSource> audioSource;
  dl::Handle<dl::UiGroup> canvas;
  dl::Handle<dl::UiSlider> slider;

  void onCreate() override;
  void onFrame() override;

  // Interact's started and canceled phases: they only follow the button.
  void OnButtonDown(const dl::ActionContext& context);
  void OnButtonUp(const dl::ActionContext& context);
  void getInputFromPlayer();
  void DragObject();

  float timeHeld() const { return _timeHeld; }
  float distance() const { return _distance; }
  bool isHeldDown() const { return _hold.held(); }

  static void describe(dl::TypeBuilder<MoveableCrate>& t);

 private:
  void setFrozen(bool frozen);

  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _playerInputManager;
  dl::Handle<dl::PhysicsBody> _rb;
  dl::Handle<dl::PhysicsBody> _playerRb;
  HoldButton _hold;
  float _timeHeld = 0;
  float _distance = 0;
};

}  // namespace game
