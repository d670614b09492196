/*
 * Turns a held Interact into a grab and moves the crate along with the player. The button handlers
 * only record the hold; onFrame does the rest while the player is in reach: getInputFromPlayer
 * fills or drains the hold time and sets isGrabbed, then DragObject acts on it in the same frame,
 * so their order matters. The slider and the scrape follow last, from the values just computed.
 */
#include "game/Scripts/Interactables/MoveableCrate.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void MoveableCrate::describe(dl::TypeBuilder<MoveableCrate>& t) {
  t.field("isGrabbed", &MoveableCrate::isGrabbed);
  t.field("range", &MoveableCrate::range);
  t.field("increaseSpeed", &MoveableCrate::increaseSpeed);
  t.field("decreaseSpeed", &MoveableCrate::decreaseSpeed);
  t.field("audioSource", &MoveableCrate::audioSource);
  t.field("canvas", &MoveableCrate::canvas);
  t.field("slider", &MoveableCrate::slider);
}

void MoveableCrate::onCreate() {
  dl::SceneObject* player = findPlayer(*scene());
  _player = player;
  _playerInputManager = playerInputManagerOf(player);
  if (_playerInputManager && _playerInputManager->playerInput) {
    auto& interact = _playerInputManager->playerInput->Player().Interact();
    interact.started.subscribe(this, &MoveableCrate::OnButtonDown);
    interact.canceled.subscribe(this, &MoveableCrate::OnButtonUp);
  } else {
    log("MoveableCrate: " + object().path() + ": no player with a PlayerInputManager; the crate stays put");
  }
  _playerRb = player ? player->find<dl::PhysicsBody>() : nullptr;
  _rb = object().find<dl::PhysicsBody>();
  if (audioSource) audioSource->volume = 0;
  if (canvas) canvas->opacity = 0;
}

// The assist setting is read anew at each press. Reach is not tested here: a toggled press made
// out of reach is cleared by leaveReach on the next frame.
void MoveableCrate::OnButtonDown(const dl::ActionContext&) { _hold.press(settings::holdToToggle(context())); }
void MoveableCrate::OnButtonUp(const dl::ActionContext&) { _hold.release(); }

void MoveableCrate::onFrame() {
  if (!_player) return;
  const float dt = clock().deltaTime();
  _distance = planeDistance(_player->position(), object().position());
  if (_distance > range) {
    // Out of reach only the prompt and the hold time change; a grabbed crate stays grabbed.
    if (canvas) dl::fadeTo(*scene(), *canvas, 0, kPromptFadeSeconds);
    _hold.leaveReach();
    _timeHeld -= decreaseSpeed * dt;
    return;
  }
  getInputFromPlayer();
  DragObject();
  // Without the upper limit, 5 s of holding would store 5 and the crate would stay grabbed for 2 s
  // after letting go, at a loss of 2 per second.
  _timeHeld = std::clamp(_timeHeld, 0.0f, 1.0f);
  if (slider) slider->setValueSilently(_timeHeld);
  if (audioSource) {
    const bool scraping = isGrabbed && _rb && _rb->velocity.length() > kScrapeSpeed;
    dl::tweenFloat(
        *scene(), *audioSource, [](dl::SoundSource& s) { return s.volume; },
        [](dl::SoundSource& s, float v) { s.volume = v; }, scraping ? 1.0f : 0.0f, kScrapeFadeSeconds);
  }
}

void MoveableCrate::getInputFromPlayer() {
  if (canvas) dl::fadeTo(*scene(), *canvas, 1, kPromptFadeSeconds);
  const float dt = clock().deltaTime();
  // With the default speeds a grab takes 1 s from empty. Letting go at 1 gives about 0.97 after a
  // 1/60 s frame, which already ends the grab.
  _timeHeld += (_hold.held() ? increaseSpeed : -decreaseSpeed) * dt;
  isGrabbed = _timeHeld >= 1;
}

void MoveableCrate::DragObject() {
  if (!isGrabbed) {
    setFrozen(true);
    // Undoes the pulling drag; without it the player would stay slowed after letting go.
    if (_playerRb) _playerRb->linearDrag = 0;
    return;
  }
  // Freed before the velocity is copied, since a body with frozen axes would not follow it.
  setFrozen(false);
  if (!_player || !_playerRb) return;
  const float playerX = _player->position().x;
  const float crateX = object().position().x;
  // The sign gives the facing. With the player at x 7 and the crate at x 5, scale 1 faces away and
  // sets drag 50, while -1 faces the crate and sets 0. The comparison is exact, so a player scaled
  // to other sizes gets no drag; at equal x the drag keeps its last value.
  const float scaleX = _player->localScale().x;
  // Facing away from the crate means pulling it: only then is the player slowed.
  if (playerX > crateX) _playerRb->linearDrag = scaleX == 1 ? kPullDrag : 0;
  if (playerX < crateX) _playerRb->linearDrag = scaleX == -1 ? kPullDrag : 0;
  if (_rb) _rb->velocity = _playerRb->velocity;
}

void MoveableCrate::setFrozen(bool frozen) {
  if (!_rb) return;
  _rb->freezeX = frozen;
  _rb->freezeY = frozen;
  _rb->freezeRotation = frozen;
}

}  // namespace game
