/*
 * Plays a jumpscare: animation trigger, scream, camera jolt and sanity loss, all started by one
 * call. Each part is skipped on its own if its reference is unset.
 */
#include "game/Scripts/Player/PlayerJumpscare.h"

#include "engine/core/scene.h"
#include "engine/shake/shake_system.h"
#include "engine/tween/tweens.h"

namespace game {

void PlayerJumpscare::describe(dl::TypeBuilder<PlayerJumpscare>& t) {
  t.field("animator", &PlayerJumpscare::animator);
  t.field("sanity", &PlayerJumpscare::sanity);
  t.field("source", &PlayerJumpscare::source);
  t.field("cam", &PlayerJumpscare::cam);
}

void PlayerJumpscare::PlayJumpScare(const dl::AssetRef<dl::SoundClip>& screamAudio, float sanitLossAmt) {
  if (animator) animator->setTrigger("PlayJumpScare");
  if (source && screamAudio) source->playOneShot(screamAudio);
  // The player's comfort setting scales the jolt; the context holds it as the shake scale.
  const float strength = dl::shakeScale(context());
  // At scale 0 no camera routine starts, but the animation, sound and sanity loss still happen.
  if (cam && strength > 0) startRoutine(CameraAnimation(strength));
  if (sanity) sanity->sanity -= sanitLossAmt;
}

// Local z goes to -1 by 0.2 s, then to 2 by 0.4 s, while the roll reaches 5 by 0.7 s, all times
// strength. From 1 s both return to 0 within half a second, so the camera's resting local z and
// rotation must be 0.
dl::Routine PlayerJumpscare::CameraAnimation(float strength) {
  dl::Scene& s = *scene();
  dl::SceneObject& c = *cam;
  dl::moveAxisTo(s, c, dl::Axis::Z, -1 * strength, 0.2f, dl::Space::Local);
  co_await dl::wait(0.2f);
  // The camera may be destroyed during a wait, which would leave the reference c dangling, so the
  // handle is tested after each one.
  if (!cam) co_return;
  dl::moveAxisTo(s, c, dl::Axis::Z, 2 * strength, 0.2f, dl::Space::Local);
  dl::rotateTo(s, c, {0, 0, 5 * strength}, 0.5f, dl::Turn::Shortest, dl::Space::Local);
  co_await dl::wait(0.8f);
  if (!cam) co_return;
  dl::moveAxisTo(s, c, dl::Axis::Z, 0, 0.5f, dl::Space::Local);
  dl::rotateTo(s, c, {0, 0, 0}, 0.5f, dl::Turn::Shortest, dl::Space::Local);
}

}  // namespace game
