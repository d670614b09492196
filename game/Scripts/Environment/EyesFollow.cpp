/*
 * Each frame measures the distance from the eyes to the player and picks one of two poses: turned
 * to the player with the pupil shifted, or the pupil easing back to its centre. Blinking runs
 * beside this in its own routines and touches the sprite's colour only, so the two paths share no
 * state.
 */
#include "game/Scripts/Environment/EyesFollow.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace game {

void EyesFollow::describe(dl::TypeBuilder<EyesFollow>& t) {
  t.field("allowBlink", &EyesFollow::allowBlink);
  t.field("player", &EyesFollow::player);
  t.field("range", &EyesFollow::range);
  t.field("centerEye", &EyesFollow::centerEye);
  t.field("centerEyePos", &EyesFollow::centerEyePos);
  t.field("timeDelay", &EyesFollow::timeDelay);
  t.field("timeRandomness", &EyesFollow::timeRandomness);
  t.field("blinkDuration", &EyesFollow::blinkDuration);
  t.field("blinkColor", &EyesFollow::blinkColor);
}

void EyesFollow::onCreate() {
  player = dl::Handle<dl::SceneObject>(scene()->findWithTag("Player"));
  _spriteRenderer = dl::Handle<dl::SpriteDrawer>(object().find<dl::SpriteDrawer>());
  // `allowBlink` is read here only, so switching it on later starts no blinking.
  if (allowBlink) startRoutine(Blink());
}

void EyesFollow::onFrame() {
  if (!player) return;
  const dl::Vec3 eyes = object().position();
  const dl::Vec3 target = player->position();
  const float d = (target - eyes).length();
  if (d <= range) {
    if (centerEye)
      _pupilMove = dl::moveTo(*scene(), *centerEye, {centerEyePos.x, centerEyePos.y, 0}, 0.3f, dl::Space::Local)
                       .replacing(_pupilMove)
                       .id();
    // Up along the line to the player: a turn about z only, at once.
    const float dx = target.x - eyes.x, dy = target.y - eyes.y;
    if (dx != 0 || dy != 0) {
      // Zero degrees is straight up and positive turns go counter-clockwise, hence the negated dx.
      // A player directly to the right (dx 1, dy 0) gives atan2(-1, 0), or -90 degrees.
      const float degrees = std::atan2(-dx, dy) * (180.0f / std::numbers::pi_v<float>);
      object().setRotation(dl::Quat::fromEuler(0, 0, degrees));
    }
  } else if (centerEye) {
    _pupilMove = dl::moveTo(*scene(), *centerEye, {0, 0, 0}, 0.3f, dl::Space::Local).replacing(_pupilMove).id();
    _pupilTurn = dl::rotateTo(*scene(), *centerEye, {0, 0, 0}, 0.3f).replacing(_pupilTurn).id();
  }
}

void EyesFollow::tweenColor(dl::Color to) {
  if (!_spriteRenderer) return;
  dl::tweenColor(
      *scene(), *_spriteRenderer, [](dl::SpriteDrawer& s) { return s.color; },
      [](dl::SpriteDrawer& s, dl::Color c) { s.color = c; }, to, blinkDuration);
}

dl::Routine EyesFollow::Blink() {
  for (;;) {
    co_await dl::wait(random().range(timeDelay - timeRandomness, timeDelay + timeRandomness));
    // Started as a routine of its own and not awaited, so the delay runs from the start of one
    // blink to the start of the next.
    startRoutine(BlinkOnce());
  }
}

// Red at the end whatever the eyes looked like before: red is how they watch.
dl::Routine EyesFollow::BlinkOnce() {
  tweenColor(blinkColor);
  // Waits exactly as long as the first colour tween lasts, so the way back to red begins when
  // `blinkColor` is reached.
  co_await dl::wait(blinkDuration);
  tweenColor({1, 0, 0, 1});
}

}  // namespace game
