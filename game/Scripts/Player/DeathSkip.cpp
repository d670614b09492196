#include "game/Scripts/Player/DeathSkip.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "game/Scripts/GameController/AssistOptions.h"
#include "game/Scripts/GameController/Checkpoints.h"
#include "game/Scripts/UI/AnyControl.h"

namespace game {

dl::Routine skipDeathOnKey(dl::Behaviour& dying) {
  co_await dl::wait(settings::kDeathSkipAfter);
  const dl::InputDevices* devices = dying.scene()->context().service<dl::InputDevices>();
  if (!devices) co_return;
  // A key held since before the death (still walking) must be let go and pressed again.
  FreshPress press;
  press.begin(*devices);
  for (;;) {
    co_await dl::nextFrame();
    if (press.pressed(*devices)) break;
  }
  // The restart waits for the key to come up, so the press does not go on into the new
  // scene as an action there (an E that picks something up at the checkpoint).
  while (anyControlHeld(*devices)) co_await dl::nextFrame();
  restartAfterDeath(dying);
}

}  // namespace game
