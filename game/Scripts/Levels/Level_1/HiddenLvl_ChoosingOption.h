// HiddenLvl_ChoosingOption: a glowing spot that offers the hidden part of the level.
// While the player is within `range` (measured in space) the glow rises to 0.2 over 1 s
// and the prompt fades in after it; out of reach both fade away over 2 s. A press of
// Interact in reach switches `targetObj` on and casts the player's hallucination on this
// behaviour: three blinks, the move to `spawn` during the third. The option stays offered
// after use; `allowInteract` false freezes the glow and the prompt and ignores presses.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/render/light_emitter.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"

namespace game {

class Hellucinate;
class PlayerInputManager;

class HiddenLvl_ChoosingOption : public dl::Behaviour {
 public:
  static constexpr float kGlow = 0.2f;
  static constexpr int kBlinks = 3;
  static constexpr int kBlinkOfTheMove = 2;

  bool allowInteract = true;
  float range = 0;
  dl::Handle<dl::UiGroup> canvasGroup;
  dl::Handle<dl::LightEmitter> light;
  dl::Handle<dl::SceneObject> targetObj;
  dl::Handle<dl::SceneObject> spawn;

  void onCreate() override;
  void onFrame() override;

  // The press of Interact (performed); the context is not read.
  void Interact(const dl::ActionContext& context);

  float distance() const { return _distance; }

  static void describe(dl::TypeBuilder<HiddenLvl_ChoosingOption>& t);

 private:
  dl::Routine EnableCanvas();
  void DisableCanvas();
  void tweenGlow(float to, float seconds);

  float _distance = 0;
  // Restarted every frame toward a moving goal: each start replaces the last (see replacing()).
  dl::TweenId _glowTween = 0, _promptFade = 0;
  dl::Handle<dl::SceneObject> _player;
  PlayerInputManager* _pInputManager = nullptr;
  dl::Handle<Hellucinate> _hellucinate;
};

}  // namespace game
