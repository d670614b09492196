/*
 * Runs one crossing as a single tween and tests for a catch on every frame beside it.
 * CalculateDestination fixes the start and the target, StretchCrossing may then widen both, and
 * DoSearch reads the target and the time, so the calls must come in that order. The chase ends
 * through the tween's completion in SearchEnd or through the catch in onFrame. Both raise
 * SearchEndResult and set _chaseEnd, which keeps a later frame from catching again.
 */
#include "game/Scripts/Creature/Creature_1/Creature_Chase_AI.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Player/DetectLight.h"

namespace game {

void Creature_Chase_AI::describe(dl::TypeBuilder<Creature_Chase_AI>& t) {
  t.field("speed", &Creature_Chase_AI::speed);
  t.field("deathTxt", &Creature_Chase_AI::deathTxt);
  t.field("audioSource", &Creature_Chase_AI::audioSource);
  t.field("growlClip", &Creature_Chase_AI::growlClip);
  t.field("footstepClip", &Creature_Chase_AI::footstepClip);
  t.field("roarClip", &Creature_Chase_AI::roarClip);
  t.field("perlinShake", &Creature_Chase_AI::perlinShake);
  t.field("amplitudeDistanceCurve", &Creature_Chase_AI::amplitudeDistanceCurve);
  t.event("SearchEndResult", &Creature_Chase_AI::SearchEndResult);
  // For the creature's animations (footfalls) and other level data.
  t.method("PlayFootstep", &Creature_Chase_AI::PlayFootstep);
  t.method("PlayGrowl", &Creature_Chase_AI::PlayGrowl);
  t.method("PlayRoar", &Creature_Chase_AI::PlayRoar);
  t.method("SearchEnd", &Creature_Chase_AI::SearchEnd);
}

void Creature_Chase_AI::onCreate() {
  // Called for its side effect of filling anim; the result is not needed yet.
  animator();
  if (dl::SceneObject* player = scene()->findWithTag("Player")) {
    _player = dl::Handle<dl::SceneObject>(player);
    if (auto* detect = player->find<DetectLight>()) _detectLight = dl::Handle<DetectLight>(detect);
  }
  if (!_player) log(object().path() + ": Creature_Chase_AI: no object tagged \"Player\"; it can catch no one");
  // Logged only when the player exists, since the message above already covers a missing one.
  // Without a DetectLight the camera still shakes, because onFrame tests _detectLight only for the
  // catch.
  if (!_detectLight && _player)
    log(object().path() + ": Creature_Chase_AI: the player has no DetectLight; it can catch no one");
  if (auto* shaker = scene()->findComponent<dl::CameraShaker>()) _shaker = dl::Handle<dl::CameraShaker>(shaker);
}

// The spawner places the creature before its creation step, so the controller is looked
// up on first use as well.
dl::AnimationStateMachine* Creature_Chase_AI::animator() {
  // An empty handle is searched for again on each call, so an object without a state machine gives
  // null every time and callers have to test the result.
  if (!anim)
    if (auto* found = object().find<dl::AnimationStateMachine>()) anim = dl::Handle<dl::AnimationStateMachine>(found);
  return anim.get();
}

void Creature_Chase_AI::CalculateDestination(const std::vector<dl::Handle<dl::SceneObject>>& cameraCornerPoints) {
  // With too few points the target becomes the creature's own position, so a later DoSearch still
  // runs its time and ends in SearchEnd, just without moving.
  if (cameraCornerPoints.size() < 2 || !cameraCornerPoints[0] || !cameraCornerPoints[1]) {
    log(object().path() + ": Creature_Chase_AI: CalculateDestination needs two crossing points; it stays put");
    _targetDestination = object().position();
    return;
  }
  // Index 0 starts at the first point and ends at (0 + 1) % 2 = 1, the second; index 1 starts at
  // the second and ends at (1 + 1) % 2 = 0, the first.
  const int index = random().range(0, 2);
  const dl::Vec3 start = cameraCornerPoints[static_cast<std::size_t>(index)]->position();
  const dl::Vec3 end = cameraCornerPoints[static_cast<std::size_t>((index + 1) % 2)]->position();
  // Mirroring x turns the sprite for the pass from the first point to the second. IsFacingRight
  // reads this scale back, so the two must agree.
  object().setLocalScale(index == 1 ? dl::Vec3{1, 1, 1} : dl::Vec3{-1, 1, 1});
  // The points give x and y only; the creature keeps its own depth at both ends.
  const float z = object().position().z;
  object().setPosition({start.x, start.y, z});
  _targetDestination = {end.x, end.y, z};
}

void Creature_Chase_AI::StretchCrossing(float startX, float endX) {
  const dl::Vec3 start = object().position();
  const float before = std::abs(_targetDestination.x - start.x);
  const float after = std::abs(endX - startX);
  // A crossing from -8 to 8 in 4 s, widened to -10 to 10, takes 4 * 20 / 16 = 5 s, still 4 units
  // per second on average. A crossing of no width keeps its time, which avoids a division by zero.
  if (before > 0) speed *= after / before;
  object().setPosition({startX, start.y, start.z});
  _targetDestination.x = endX;
}

void Creature_Chase_AI::DoSearch() {
  // speed is a duration here, so a smaller value crosses faster. Changes to speed or the target
  // have to be made before this call.
  dl::moveTo(*scene(), object(), _targetDestination, speed).ease(dl::Ease::InOutSine).onComplete([this] {
    SearchEnd();
  });
  if (auto* a = animator()) a->setBool("isMoving", true);
}

void Creature_Chase_AI::SearchEnd() {
  SearchEndResult.raise(this, SearchEndResultArgs{false, {}});
  if (auto* a = animator()) a->setBool("isMoving", false);
  _chaseEnd = true;
  scene()->destroy(object(), kDestroyDelay);
}

// Compares the whole scale with (1, 1, 1) within a small tolerance. The mirrored scale differs by
// -2 in x, a squared length of 4, and gives false; so would any other resizing.
bool Creature_Chase_AI::IsFacingRight() const {
  const dl::Vec3 d = object().localScale() - dl::Vec3{1, 1, 1};
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

void Creature_Chase_AI::onFrame() {
  if (!_player) return;
  const dl::Vec3 here = object().position();
  const dl::Vec3 there = _player->position();
  // Distance in the plane only: depth is left out, so a creature drawn at another z than the
  // player can still reach it. Offsets of 1 and 1 give about 1.41, inside kCatchDistance.
  const float d = std::sqrt((here.x - there.x) * (here.x - there.x) + (here.y - there.y) * (here.y - there.y));
  shakeCamera(d);
  if (d <= kCatchDistance && !_chaseEnd && _detectLight && _detectLight->isInLight) {
    // The crossing has to stop first: its completion would call SearchEnd, which reports a chase
    // without a catch and destroys the creature.
    dl::stopTweens(*scene(), object());
    SearchEndResult.raise(this, SearchEndResultArgs{true, deathTxt});
    PlayRoar();
    if (auto* a = animator()) {
      a->setBool("isMoving", false);
      a->setTrigger("PlayerCaught");
    }
    _chaseEnd = true;
  }
}

void Creature_Chase_AI::shakeCamera(float distance) {
  if (!_shaker || !perlinShake) return;
  // Shakes run on scaled time: one started in a paused frame would only wait, frozen, and
  // a pause's worth of them would all land together on the resume.
  if (clock().deltaTime() == 0) return;
  // Asked for anew on each running frame, so the amplitude follows the current distance. This goes
  // on after the chase has ended, for as long as the creature exists.
  _shaker->shake(perlinShake->params, amplitudeDistanceCurve.evaluate(distance));
}

void Creature_Chase_AI::RandomizeAudioSettings() {
  if (!audioSource) return;
  audioSource->volume = random().range(0.5f, 0.9f);
  audioSource->pitch = random().range(0.8f, 1.2f);
}

void Creature_Chase_AI::playOnce(const dl::AssetRef<dl::SoundClip>& clip) {
  // A fresh volume and pitch before each clip keeps repeated footsteps from sounding identical.
  // They are set on the shared source, not on the clip.
  RandomizeAudioSettings();
  if (audioSource && clip) audioSource->playOneShot(clip);
}

void Creature_Chase_AI::PlayGrowl() { playOnce(growlClip); }
void Creature_Chase_AI::PlayFootstep() { playOnce(footstepClip); }
void Creature_Chase_AI::PlayRoar() { playOnce(roarClip ? roarClip : growlClip); }

}  // namespace game
