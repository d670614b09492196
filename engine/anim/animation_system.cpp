/*
 * Steps each registered state machine once per advance phase, and hooks the graph loader and this
 * system into an engine context. The machine list holds handles, so slots are emptied during a
 * pass and swept only after it.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation_state_machine.h"
#include "engine/anim/graph_loader.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"

namespace dl {

void AnimationSystem::add(AnimationStateMachine& machine) { machines_.emplace_back(&machine); }

void AnimationSystem::remove(AnimationStateMachine& machine) {
  // Emptied, not erased: an advance may be walking the list.
  for (auto& m : machines_)
    if (m.get() == &machine) m.reset();
}

std::size_t AnimationSystem::running() const {
  return static_cast<std::size_t>(
      std::count_if(machines_.begin(), machines_.end(), [](const auto& m) { return m.alive(); }));
}

void AnimationSystem::advancePhase(Scene& scene) {
  const float dt = scene.context().clock.deltaTime();
  // The count is fixed before the pass and slots are reached by index, because advance() may
  // append machines and reallocate the vector: with 3 at the start, a fourth waits for the next
  // frame.
  const std::size_t count = machines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    AnimationStateMachine* machine = machines_[i].get();
    if (!machine || !machine->live()) continue;
    machine->advance(dt);
  }
  std::erase_if(machines_, [](const auto& m) { return !m.alive(); });
}

void installAnimation(EngineContext& ctx) {
  registerAnimationGraphLoader(ctx.assets);
  ctx.addSceneSetup([](Scene& scene) {
    if (!scene.system<AnimationSystem>()) scene.addSystem<AnimationSystem>();
  });
}

void registerAnimationTypes() { registerType<AnimationStateMachine>("AnimationStateMachine"); }

}  // namespace dl
