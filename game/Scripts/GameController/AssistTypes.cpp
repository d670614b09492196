/*
 * Enters the two checkpoint behaviours and the assist page in the type registry, under strings
 * that level data must match.
 */
#include "game/Scripts/GameController/AssistTypes.h"

#include "engine/core/type_registry.h"
#include "game/Scripts/GameController/Checkpoints.h"
#include "game/Scripts/UI/AssistMenu.h"

namespace game {

void registerAssistTypes() {
  dl::registerType<CheckpointRoom>("CheckpointRoom");
  dl::registerType<RoomCheckpoints>("RoomCheckpoints");
  dl::registerType<AssistMenu>("AssistMenu");
}

}  // namespace game
