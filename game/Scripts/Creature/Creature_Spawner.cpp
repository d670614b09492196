/*
 * Turns a trigger entry or a StartSearch call into a timed chain of routines: SpawnSequence waits
 * and calls spawnCreature, which sets the creature up and starts ShowWarning, which darkens the
 * cover and then sends the creature off. The way back is an event: the creature's SearchEndResult
 * reaches CurrentChaseEnd, which lifts the cover. _creatureAi carries the creature across the
 * warning's wait, and _generalFade is the cover that the fades share.
 */
#include "game/Scripts/Creature/Creature_Spawner.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void Creature_Spawner::describe(dl::TypeBuilder<Creature_Spawner>& t) {
  t.field("creaturePrefab", &Creature_Spawner::creaturePrefab);
  t.field("speedMp", &Creature_Spawner::speedMp);
  t.field("cameraCornerPoints", &Creature_Spawner::cameraCornerPoints);
  t.field("doDestroyOnEnd", &Creature_Spawner::doDestroyOnEnd);
  t.field("minDelay", &Creature_Spawner::minDelay);
  t.field("maxDelay", &Creature_Spawner::maxDelay);
  t.event("OnSpawnCreature", &Creature_Spawner::OnSpawnCreature);
  t.method("StartSearch", &Creature_Spawner::StartSearch);
  t.method("UnFade", &Creature_Spawner::UnFade);
}

void Creature_Spawner::onCreate() {
  dl::SceneObject* cover = scene()->findWithTag("GameplayFade");
  dl::UiGroup* group = cover ? cover->find<dl::UiGroup>() : nullptr;
  // A missing cover costs only the darkening; fadeCover then does nothing and creatures still
  // spawn.
  if (group)
    _generalFade = dl::Handle<dl::UiGroup>(group);
  else
    log(object().path() + ": Creature_Spawner: no UiGroup on an object tagged \"GameplayFade\"; no warning darkening");
}

void Creature_Spawner::onTriggerEnter(dl::Component& other) {
  if (other.attached() && other.object().tag() == "Player") StartSearch(0);
}

void Creature_Spawner::StartSearch(float initialDelay) { startRoutine(SpawnSequence(initialDelay)); }

dl::Routine Creature_Spawner::SpawnSequence(float initialDelay) {
  // A wait always lasts into a later frame, even a wait of 0: skip it so an entry's
  // delay is exactly the random one.
  if (initialDelay > 0) co_await dl::wait(initialDelay);
  co_await dl::wait(random().range(minDelay, maxDelay));
  spawnCreature();
}

void Creature_Spawner::spawnCreature() {
  const dl::ObjectTemplate* prefab = creaturePrefab.get();
  // The template is checked before spawning, so the search on the new creature below can count on
  // finding its Creature_Chase_AI.
  if (!prefab || !prefab->root || !prefab->root->find<Creature_Chase_AI>()) {
    log(object().path() + ": Creature_Spawner: creaturePrefab " +
        (creaturePrefab.path.empty() ? std::string("is not set")
                                     : "\"" + creaturePrefab.path + "\" has no Creature_Chase_AI") +
        "; nothing spawned");
    return;
  }
  // The spawner's position is a temporary place: CalculateDestination moves the creature to an end
  // of its crossing, or leaves it here if the points are missing.
  dl::SceneObject& creature = scene()->spawn(*prefab->root, object().position(), dl::Quat{});
  Creature_Chase_AI* ai = creature.find<Creature_Chase_AI>();
  _creatureAi = dl::Handle<Creature_Chase_AI>(ai);
  // A creature with a speed of 6 s and a speedMp of 2 crosses in 3 s. Zero or less would give an
  // endless or negative time, so it is refused.
  if (speedMp > 0)
    ai->speed /= speedMp;
  else
    log(object().path() + ": Creature_Spawner: speedMp must be above 0; the creature keeps its own speed");
  // Before the announcement, so this spawner hears the chase's end before anyone who
  // subscribes in response to it.
  ai->SearchEndResult.subscribe(this, &Creature_Spawner::CurrentChaseEnd);
  ai->PlayGrowl();
  ai->CalculateDestination(cameraCornerPoints);
  // Has to follow CalculateDestination, since it reads the start and target set there, and come
  // before DoSearch, which starts the tween from them.
  keepCrossingOutOfView(*ai);
  OnSpawnCreature.raise(this, OnSpawnEnemyArgs{&creature});
  startRoutine(ShowWarning());
}

void Creature_Spawner::keepCrossingOutOfView(Creature_Chase_AI& ai) {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  const dl::ViewCamera* camera = dl::RenderRegistry::of(*scene()).activeCamera();
  if (!devices || !camera) return;
  const dl::Vec3 start = ai.object().position();
  const dl::Vec3 end = ai.targetDestination();
  const dl::CameraProjection view = dl::CameraProjection::of(*camera, devices->windowSize());
  const float depth = view.worldToCamera.transformPoint(start).z;
  // A start level with the camera or behind it has no visible rectangle to measure, so the
  // crossing stays as placed.
  if (!(depth > 0)) return;
  dl::Vec2 low, high;
  view.visibleRect(depth, low, high);
  const float centre = (low.x + high.x) * 0.5f;
  const float reach = (high.x - low.x) * 0.5f + kOutOfViewMargin;
  // Pushes an x out to the nearer side and leaves one that is already far enough. With a view from
  // -8 to 8 the reach is 8 + 1.75 = 9.75, so -9 becomes -9.75 while 12 stays 12.
  auto outside = [&](float x) {
    if (std::abs(x - centre) >= reach) return x;
    return x < centre ? centre - reach : centre + reach;
  };
  const float startX = outside(start.x), endX = outside(end.x);
  if (startX != start.x || endX != end.x) ai.StretchCrossing(startX, endX);
}

dl::Routine Creature_Spawner::ShowWarning() {
  fadeCover(kWarningOpacity);
  // The lead is shorter than the fade: the creature sets off after 0.5 s, while the cover needs 1
  // s to reach its full darkness.
  co_await dl::wait(kWarningLead);
  // The creature may have been destroyed during the wait, so the handle is tested again.
  if (_creatureAi) _creatureAi->DoSearch();
}

// A catch and a miss are treated alike: the arguments are ignored, and the cover lifts either way.
void Creature_Spawner::CurrentChaseEnd(dl::Component*, const Creature_Chase_AI::SearchEndResultArgs&) {
  fadeCover(0);
  if (doDestroyOnEnd) object().setActive(false);
}

void Creature_Spawner::UnFade() { startRoutine(UnFadeSequence()); }

dl::Routine Creature_Spawner::UnFadeSequence() {
  // With the fade's own second, the view is clear about 3 s after UnFade is called.
  co_await dl::wait(kUnFadeWait);
  fadeCover(0);
}

void Creature_Spawner::fadeCover(float opacity) {
  if (_generalFade) dl::fadeTo(*scene(), *_generalFade, opacity, kFadeSeconds);
}

}  // namespace game
