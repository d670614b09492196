// Checkpoints: with the assist on, a death sends the player back to the entrance of the
// last room entered instead of the start of the level, with everything carried and solved
// at that moment kept.
//
// A checkpoint is the scene's reflected state (every object's active flag and placement,
// every component's enabled flag and fields, in the scene file's format) taken when the
// player has come into a room and nothing is under way: the game runs at full speed, the
// player has control and is not dying, and no creature is out. Restoring starts the level
// from that state as if it were the level file, so every behaviour is created afresh from
// the saved fields. What lives outside the fields cannot come back exactly: routines that
// were waiting (a lamp's flicker, the heartbeat's beat, a spawn delay after a trigger
// entry) start again from the beginning, tweens in flight are not kept, and private state
// a behaviour builds at creation is built again from the saved fields; an object on its
// way out (an item dissolving after its pick-up) counts as gone. The player comes
// back at the spot where it entered the room, with the level's starting sanity.
//
// The checkpoint outlives the scene in a context service; a start of the level that is
// not a return to the checkpoint (the first load, a restart from the pause menu, a death
// with the assist off) drops it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_reader.h"

namespace dl {
class EngineContext;
}

namespace game {

class CheckpointStore {
 public:
  struct Checkpoint {
    std::string scene;
    std::string room;
    dl::Vec3 entrance;
    float startSanity = 100;
    dl::Json state;
  };
  std::optional<Checkpoint> saved;
  // Set by a death that returns to the checkpoint, until the restored scene wakes.
  bool restoring = false;
};

// The context's store, made on first use.
CheckpointStore& checkpointStore(dl::EngineContext& ctx);

// Ends a death: at the checkpoint when the assist is on and this scene has one, else the
// level again from its start.
void restartAfterDeath(dl::Behaviour& dying);

// A room for checkpoints: a box in the world plane from the object's position (its
// bottom-left corner) of `size`.
class CheckpointRoom : public dl::Behaviour {
 public:
  dl::Vec2 size{10, 5.5f};
  bool contains(dl::Vec3 point) const;
  static void describe(dl::TypeBuilder<CheckpointRoom>& t) { t.field("size", &CheckpointRoom::size); }
};

// Watches which room the player is in and keeps a checkpoint of each room entered. The
// rooms are the CheckpointRoom behaviours on this object's children.
class RoomCheckpoints : public dl::Behaviour {
 public:
  void onWake() override;
  void onFrame() override;

  const std::string& currentRoom() const { return _room; }

  static void describe(dl::TypeBuilder<RoomCheckpoints>&) {}

 private:
  const CheckpointRoom* roomOf(dl::Vec3 point) const;
  bool calm() const;
  void take();
  void returnToCheckpoint(const CheckpointStore::Checkpoint& checkpoint);

  dl::Handle<dl::SceneObject> _player;
  std::string _room;
  dl::Vec3 _entrance;
  bool _pending = false;
  float _startSanity = 100;
};

}  // namespace game
