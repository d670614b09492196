// EyesFollow: a pair of eyes in the dark. They blink now and then (a colour tween to
// `blinkColor` and back to red) and, while the player is within `range` (in space), turn
// to face the player with the pupil shifted towards it; out of range the pupil drifts
// back to the middle.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_drawer.h"
#include "engine/tween/tween_id.h"

namespace game {

class EyesFollow : public dl::Behaviour {
 public:
  bool allowBlink = true;
  // Found by its tag at creation, whatever the level data says.
  dl::Handle<dl::SceneObject> player;
  float range = 0;
  // The pupil, a child of the eyes.
  dl::Handle<dl::SceneObject> centerEye;
  // The pupil's local offset while it looks at the player.
  dl::Vec2 centerEyePos{0, 0};
  // Seconds between blinks: `timeDelay` give or take `timeRandomness`.
  float timeDelay = 0;
  float timeRandomness = 0;
  // Seconds of each half of a blink.
  float blinkDuration = 0;
  dl::Color blinkColor{0, 0, 0, 1};

  void onCreate() override;
  void onFrame() override;

  // One blink: to `blinkColor`, then to opaque red.
  dl::Routine BlinkOnce();

  static void describe(dl::TypeBuilder<EyesFollow>& t);

 private:
  dl::Routine Blink();
  void tweenColor(dl::Color to);

  dl::Handle<dl::SpriteDrawer> _spriteRenderer;
  // Restarted every frame toward a moving goal: each start replaces the last (see replacing()).
  dl::TweenId _pupilMove = 0, _pupilTurn = 0;
};

}  // namespace game
