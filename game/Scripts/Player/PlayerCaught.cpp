/*
 * Follows creatures from spawn to catch and runs the death sequence. Subscriptions form a chain:
 * each spawner announces a creature, whose chase AI then reports how its search ended. Only a
 * report of a catch takes control from the player and starts the timed routine that ends in the
 * restart.
 */
#include "game/Scripts/Player/PlayerCaught.h"

#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/GameController/Checkpoints.h"
#include "game/Scripts/Player/DeathSkip.h"

namespace game {

void PlayerCaught::describe(dl::TypeBuilder<PlayerCaught>& t) {
  t.field("pm", &PlayerCaught::pm);
  t.field("playerRb", &PlayerCaught::playerRb);
  t.field("spawners", &PlayerCaught::spawners);
  t.field("cg", &PlayerCaught::cg);
  t.field("deathTxt", &PlayerCaught::deathTxt);
}

void PlayerCaught::onCreate() {
  // Drops whatever the level data listed, so the list holds only children found now.
  spawners.clear();
  dl::SceneObject* holder = scene()->findWithTag("SpawnersHolder");
  if (!holder) {
    log(object().path() + ": PlayerCaught: no object tagged \"SpawnersHolder\"; no creature can catch the player");
    return;
  }
  for (const auto& child : holder->children()) {
    // Every child is listed, even one without a spawner, which is merely logged.
    spawners.emplace_back(child.get());
    if (auto* spawner = child->find<Creature_Spawner>())
      spawner->OnSpawnCreature.subscribe(this, &PlayerCaught::OnEnemySpawn);
    else
      log(child->path() + ": PlayerCaught: a child of \"SpawnersHolder\" without a Creature_Spawner");
  }
}

void PlayerCaught::OnEnemySpawn(dl::Component*, const Creature_Spawner::OnSpawnEnemyArgs& e) {
  if (!e.creature) return;
  if (auto* ai = e.creature->find<Creature_Chase_AI>())
    ai->SearchEndResult.subscribe(this, &PlayerCaught::CreatureSearchResult);
  log("Enemy Spawned");
}

void PlayerCaught::CreatureSearchResult(dl::Component*, const Creature_Chase_AI::SearchEndResultArgs& e) {
  if (!e.didCatchPlayer) {
    log("Player is alive");
    return;
  }
  log("Player is Dead");
  if (pm) pm->allow = false;
  // A static body is no longer moved by forces or gravity, so the player stays put during the
  // sequence.
  if (playerRb) playerRb->bodyType = dl::BodyType::Static;
  if (deathTxt) deathTxt->text = e.deathTxt;
  startRoutine(PlayDeathAnimation());
  // The skip routine runs beside the animation, and only if the option allows it.
  if (settings::deathSkippable(context())) startRoutine(skipDeathOnKey(*this));
}

// The tweens are not awaited; the waits alone set the pace. The cover starts at 1.5 s, while the
// tilt still runs until 2 s. The text fades in from 3 s to 5 s and out from 8 s to 10 s, and the
// restart follows at 10.5 s.
dl::Routine PlayerCaught::PlayDeathAnimation() {
  dl::Scene& s = *scene();
  dl::rotateTo(s, object(), {0, 0, -5}, 2, dl::Turn::Shortest);
  dl::moveTo(s, object(), {0, 0, 4}, 2, dl::Space::Local);
  co_await dl::wait(1.5f);
  if (cg) dl::fadeTo(s, *cg, 1, 0.5f);
  co_await dl::wait(1.5f);
  if (deathTxt) dl::fadeTo(s, *deathTxt, 1, 2);
  co_await dl::wait(5);
  if (deathTxt) dl::fadeTo(s, *deathTxt, 0, 2);
  co_await dl::wait(2.5f);
  restartAfterDeath(*this);
}

}  // namespace game
