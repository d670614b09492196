/*
 * Passes a behaviour's requests for routines, time, random numbers and logging to its scene and
 * that scene's context.
 */
#include "engine/core/behaviour.h"

#include <cassert>

#include "engine/core/scene.h"

namespace dl {

RoutineHandle Behaviour::startRoutine(Routine routine) {
  Scene* s = scene();
  if (!s || !object().activeInScene()) {
    // With no scene there is no log to reach either, so that refusal is silent.
    if (s) log("routine not started: '" + object().path() + "' is inactive");
    return {};
  }
  return s->routines().start(this, std::move(routine));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
  if (Scene* s = scene()) s->routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
  if (Scene* s = scene()) s->routines().stopAll(this);
}

// Clock, random and log calls all come through here, so they need an attached scene.
EngineContext& Behaviour::context() const {
  assert(scene() && "a behaviour runs only inside a scene");
  return scene()->context();
}

Clock& Behaviour::clock() const { return context().clock; }
Random& Behaviour::random() const { return context().random; }
void Behaviour::log(std::string_view line) const { context().log.write(line); }

}  // namespace dl
