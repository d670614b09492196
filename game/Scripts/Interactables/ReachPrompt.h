// ReachPrompt: shows a prompt group while the player's feet are within `range` of this
// object (in the x-y plane) and hides it otherwise, fading over 1 s. For the moves that
// have no usable object of their own to carry a prompt: the ends of a ladder, a ledge.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_id.h"
#include "engine/ui/ui_group.h"

namespace game {

class ReachPrompt : public dl::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1;

  float range = 1;
  dl::Handle<dl::UiGroup> canvas;

  void onCreate() override;
  void onFrame() override;

  bool inReach() const { return _inReach; }

  static void describe(dl::TypeBuilder<ReachPrompt>& t) {
    t.field("range", &ReachPrompt::range);
    t.field("canvas", &ReachPrompt::canvas);
  }

 private:
  dl::Handle<dl::SceneObject> _player;
  bool _inReach = false;
  dl::TweenId _promptFade = 0;  // the prompt fade started last
};

}  // namespace game
