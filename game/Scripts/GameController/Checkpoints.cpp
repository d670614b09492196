/*
 * Carries a checkpoint across a scene reload. While the scene runs, onFrame notes each newly
 * entered room and, once things are calm, take() dumps the scene into the context's store. A death
 * calls restartAfterDeath, which raises `restoring` and reloads from that dump; onWake of the new
 * scene then reads the flag to choose between returning to the checkpoint and dropping it.
 */
#include "game/Scripts/GameController/Checkpoints.h"

#include "engine/core/clock.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/data/field_access.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_manager.h"
#include "game/Scripts/Creature/Creature_Spawner.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/Camera_Follow.h"
#include "game/Scripts/Player/Player_Movement.h"
#include "game/Scripts/Player/Sanity.h"

namespace game {

CheckpointStore& checkpointStore(dl::EngineContext& ctx) {
  if (auto* store = ctx.service<CheckpointStore>()) return *store;
  return ctx.provide(std::make_unique<CheckpointStore>());
}

void restartAfterDeath(dl::Behaviour& dying) {
  dl::EngineContext& ctx = dying.scene()->context();
  auto* scenes = ctx.service<dl::SceneManager>();
  if (!scenes) {
    ctx.log.write(dying.object().path() + ": no scene manager to reload the scene");
    return;
  }
  CheckpointStore& store = checkpointStore(ctx);
  if (settings::checkpointsOn(ctx) && store.saved && store.saved->scene == scenes->activeSceneName()) {
    // Must be set before the reload: without it onWake would take the restored scene for a fresh
    // start and drop the checkpoint.
    store.restoring = true;
    scenes->reloadActiveFrom(store.saved->state);
    return;
  }
  scenes->reloadActive();
}

bool CheckpointRoom::contains(dl::Vec3 point) const {
  const dl::Vec3 corner = object().position();
  // A player standing on the floor has its feet at the room's bottom edge; a little
  // below it still counts, so a landing or a step never leaves the room.
  constexpr float kBelowFloor = 1;
  // The left edge is inside and the right edge outside, so rooms side by side never share a point.
  // With size 10 by 5.5 at the origin, x runs from 0 to just under 10 and y from -1 to just under
  // 5.5.
  return point.x >= corner.x && point.x < corner.x + size.x && point.y >= corner.y - kBelowFloor &&
         point.y < corner.y + size.y;
}

void RoomCheckpoints::onWake() {
  _player = findPlayer(*scene());
  if (const Sanity* sanity = _player ? _player->find<Sanity>() : nullptr) _startSanity = sanity->sanity;
  CheckpointStore& store = checkpointStore(context());
  const bool returning = store.restoring && store.saved && store.saved->scene == scene()->name();
  // Cleared on every wake, so the flag serves one reload and cannot turn a later ordinary start
  // into a return.
  store.restoring = false;
  if (returning) {
    returnToCheckpoint(*store.saved);
    return;
  }
  store.saved.reset();
}

void RoomCheckpoints::returnToCheckpoint(const CheckpointStore::Checkpoint& checkpoint) {
  // Setting the room first keeps onFrame from treating the entrance as a new room and taking
  // another checkpoint at once.
  _room = checkpoint.room;
  // In a restored scene the sanity field holds the value from the moment of the dump, so the
  // level's starting value has to travel in the checkpoint.
  _startSanity = checkpoint.startSanity;
  if (!_player) return;
  _player->setPosition(checkpoint.entrance);
  if (Sanity* sanity = _player->find<Sanity>()) sanity->sanity = checkpoint.startSanity;
  // The camera starts on the player, not sweeping over from where it was when the
  // checkpoint was taken (behind a teleporting door, say).
  for (Camera_Follow* follow : scene()->findAllComponents<Camera_Follow>(true))
    if (follow->target.get() == _player.get()) follow->object().setPosition(checkpoint.entrance + follow->offset);
}

const CheckpointRoom* RoomCheckpoints::roomOf(dl::Vec3 point) const {
  for (const auto& child : object().children())
    if (const CheckpointRoom* room = child->find<CheckpointRoom>(); room && room->contains(point)) return room;
  // Between rooms there is no match, and onFrame then leaves the current room as it was; stepping
  // out and back in takes no new checkpoint.
  return nullptr;
}

void RoomCheckpoints::onFrame() {
  if (!_player || !settings::checkpointsOn(context())) return;
  const dl::Vec3 at = _player->position();
  // Rooms are told apart by object name, so two rooms with the same name count as one.
  if (const CheckpointRoom* room = roomOf(at); room && room->object().name() != _room) {
    _room = room->object().name();
    _entrance = at;
    _pending = true;
  }
  // The entrance is fixed on entry, but the dump may come many frames later. Entering another room
  // meanwhile overwrites both room and entrance, so only the latest one is taken.
  if (_pending && calm()) take();
}

bool RoomCheckpoints::calm() const {
  if (clock().timeScale() != 1) return false;
  if (const Player_Movement* pm = _player->find<Player_Movement>(); pm && !pm->allow) return false;
  if (const Sanity* sanity = _player->find<Sanity>(); sanity && (sanity->killPlayer || sanity->sanity <= 0))
    return false;
  // Only direct children of the tagged holder are looked at; a scene without a holder passes this
  // test.
  if (const dl::SceneObject* holder = scene()->findWithTag("SpawnersHolder"))
    for (const auto& child : holder->children())
      if (const Creature_Spawner* spawner = child->find<Creature_Spawner>(); spawner && spawner->creatureAi())
        return false;
  return true;
}

namespace {

// An object on its way out (an item dissolving after its pick-up, a plank fading) counts as
// gone already: the dump lists children in the scene's order, so the two walk together.
void dropDoomed(const dl::Scene& scene, const std::vector<dl::SceneObject*>& objects, dl::Json& dumped) {
  // Walks backwards so that erasing an entry shifts only those already handled, keeping index i
  // the same object in both lists.
  for (std::size_t i = objects.size(); i-- > 0;) {
    if (scene.destroyRequested(*objects[i])) {
      dumped.erase(i);
      continue;
    }
    std::vector<dl::SceneObject*> children;
    for (const auto& child : objects[i]->children()) children.push_back(child.get());
    // Reached for surviving objects only; a doomed one has already taken its whole subtree out of
    // the dump.
    dropDoomed(scene, children, dumped[i]["children"]);
  }
}

}  // namespace

void RoomCheckpoints::take() {
  _pending = false;
  CheckpointStore::Checkpoint checkpoint;
  checkpoint.scene = scene()->name();
  checkpoint.room = _room;
  checkpoint.entrance = _entrance;
  checkpoint.startSanity = _startSanity;
  checkpoint.state = dl::dumpScene(*scene(), dl::projectSettingsOf(context()));
  std::vector<dl::SceneObject*> roots;
  for (const auto& root : scene()->roots()) roots.push_back(root.get());
  dropDoomed(*scene(), roots, checkpoint.state["objects"]);
  // Replaces the previous checkpoint, so the store holds one at most.
  checkpointStore(context()).saved = std::move(checkpoint);
}
}  // namespace game
