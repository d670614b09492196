/*
 * Drives a figure that trails the player and cycles between waiting and being allowed to appear.
 * onFrame counts the wait, then follows the player and runs the stare; LightDetectionResult
 * decides from the player's light when the figure appears, vanishes or starts to stare.
 * allowEntityToSpawn separates the two phases and allowCountdown marks a running stare. A stare
 * that lasts maxStareTime ends in lunge and the jump scare, one that is interrupted ends in
 * breakOffStare, and both lead back to the wait.
 */
#include "game/Scripts/Creature/Entity0_Controller.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_file.h"
#include "engine/tween/tweens.h"

namespace game {

void Entity0_Controller::describe(dl::TypeBuilder<Entity0_Controller>& t) {
  t.field("maxDelay", &Entity0_Controller::maxDelay);
  t.field("minDelay", &Entity0_Controller::minDelay);
  t.field("allowEntityToSpawn", &Entity0_Controller::allowEntityToSpawn);
  t.field("player", &Entity0_Controller::player);
  t.field("playerJumpscare", &Entity0_Controller::playerJumpscare);
  t.field("detectLight", &Entity0_Controller::detectLight);
  t.field("entitySprite", &Entity0_Controller::entitySprite);
  t.field("range", &Entity0_Controller::range);
  t.field("screamClip", &Entity0_Controller::screamClip);
  t.field("sanityLossAmt", &Entity0_Controller::sanityLossAmt);
  t.field("activationDelay", &Entity0_Controller::activationDelay);
  t.field("followSpeed", &Entity0_Controller::followSpeed);
  t.field("entityOffset", &Entity0_Controller::entityOffset);
  t.field("allowCountdown", &Entity0_Controller::allowCountdown);
  t.field("maxStareTime", &Entity0_Controller::maxStareTime);
  t.method("JumpScarePlayer", &Entity0_Controller::JumpScarePlayer);
}

void Entity0_Controller::onCreate() {
  if (detectLight)
    detectLight->LightDetectionResult.subscribe(this, &Entity0_Controller::LightDetectionResult);
  else
    log(object().path() + ": Entity0_Controller: no detectLight; it never shows");
  if (!player) log(object().path() + ": Entity0_Controller: no player to follow");
  // Drawn once: every later wait of this entity lasts the same time.
  _delay = random().range(minDelay, maxDelay);
  setVisible(false);
}

void Entity0_Controller::onFrame() {
  if (!allowEntityToSpawn) {
    _currTime += clock().deltaTime();
    if (_currTime >= _delay) {
      allowEntityToSpawn = true;
      _currTime = 0;
    }
    // Nothing else runs during the wait: no following, no stare and no sanity loss.
    return;
  }
  // lunge() reads the player's position without a test of its own and relies on this return.
  if (!player) return;
  // Keeps the offset on the side opposite to the sign of the player's x scale: an x of 2 becomes
  // -2 at scale 1 and 2 again at scale -1. A scale of 0 leaves the offset as it was.
  const float facing = player->localScale().x;
  if (facing > 0)
    entityOffset.x = -std::abs(entityOffset.x);
  else if (facing < 0)
    entityOffset.x = std::abs(entityOffset.x);
  followPlayer();
  if (allowCountdown)
    countDown();
  else if (_currStareTime > 0)
    breakOffStare();
}

void Entity0_Controller::followPlayer() {
  const dl::Vec3 target = player->position();
  const dl::Vec3 here = object().position();
  const float dx = target.x - here.x, dy = target.y - here.y;
  // Measured to the player itself, while the move below aims at the player plus entityOffset.
  if (std::sqrt(dx * dx + dy * dy) <= range) return;
  // One move at a time: a move restarted every frame would only ever take the first,
  // slowest step of its in-out easing, and the entity would hardly stir.
  if (_follow.running()) return;
  // The target is fixed when the move starts. Where the player goes meanwhile is taken up by the
  // next move, once this one has ended.
  _follow = dl::moveTo(*scene(), object(), {target.x + entityOffset.x, target.y + entityOffset.y, 0}, followSpeed)
                .ease(dl::Ease::InOutSine);
}

Sanity* Entity0_Controller::playerSanity() const { return playerJumpscare ? playerJumpscare->sanity.get() : nullptr; }

void Entity0_Controller::countDown() {
  const float dt = clock().deltaTime();
  _currStareTime += dt;
  // The drain is per second of stare: with a sanityGainSpeedMp of 0.5 it takes 1.5 points each
  // second.
  if (Sanity* s = playerSanity()) s->sanity -= dt * (s->sanityGainSpeedMp + 1);
  if (_currStareTime >= maxStareTime) lunge();
  // The stare time is kept: the first allowed frame after the wait breaks off at once.
}

void Entity0_Controller::lunge() {
  // While this is false, onFrame only counts and light changes are ignored, so neither disturbs
  // the lunge until the wait is over.
  allowEntityToSpawn = false;
  allowCountdown = false;
  // An appearance still on its way would show the figure frozen through its wait.
  stopAllRoutines();
  log("JUMPSCARE");
  // The follow move would otherwise pull the same object towards another target during the lunge.
  _follow.stop();
  // Aims at where the player stands now; a player who moves on is not tracked, yet the scare still
  // plays on completion.
  dl::moveTo(*scene(), object(), player->position(), kLungeSeconds).ease(dl::Ease::InExpo).onComplete([this] {
    JumpScarePlayer();
  });
}

void Entity0_Controller::breakOffStare() {
  allowEntityToSpawn = false;
  setVisible(false);
  // Clearing the time keeps onFrame from breaking off again after the next wait, and lets the next
  // stare start from zero.
  _currStareTime = 0;
  stopAllRoutines();
}

void Entity0_Controller::JumpScarePlayer() {
  if (playerJumpscare) playerJumpscare->PlayJumpScare(screamClip, sanityLossAmt);
  setVisible(false);
}

void Entity0_Controller::LightDetectionResult(dl::Component*, const DetectLight::LightDetectionResultArgs& e) {
  if (!allowEntityToSpawn) return;
  if (!e.isInLight) {
    // Leaving the light does not end a running stare at once: the countdown goes on until
    // EnableSprite has waited out activationDelay.
    startRoutine(EnableSprite());
    return;
  }
  const std::string& layer = dl::projectSettingsOf(context()).layerName(static_cast<int>(e.lightLayer.bits));
  if (layer == kBanishingLayer) {
    setVisible(false);
    allowCountdown = false;
    // Cancels an appearance still waiting in EnableSprite, which would show the figure again after
    // it was banished.
    stopAllRoutines();
  } else if (layer == kStaringLayer && visible()) {
    allowCountdown = true;
    stopAllRoutines();
  }
}

dl::Routine Entity0_Controller::EnableSprite() {
  co_await dl::wait(activationDelay);
  setVisible(true);
  // If a stare was still counting, the next frame finds its time above zero with the countdown off
  // and breaks it off, which hides the figure again.
  allowCountdown = false;
}

void Entity0_Controller::setVisible(bool shown) {
  if (entitySprite) entitySprite->visible = shown;
}

}  // namespace game
