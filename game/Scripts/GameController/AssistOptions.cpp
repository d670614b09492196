/*
 * Reads stored option numbers afresh on each call and turns them into switches or a drain factor;
 * without a settings store the switches are off and the drain is full.
 */
#include "game/Scripts/GameController/AssistOptions.h"

#include "engine/core/engine_context.h"
#include "engine/settings/settings_store.h"

namespace game::settings {

namespace {

bool switchedOn(dl::EngineContext& ctx, const char* key) {
  const dl::SettingsStore* store = ctx.service<dl::SettingsStore>();
  // Exactly 1 is on; a missing key or a stray 2 reads as off.
  return store && store->getInt(key, 0) == 1;
}

}  // namespace

bool holdToToggle(dl::EngineContext& ctx) { return switchedOn(ctx, kHoldToToggle); }
bool checkpointsOn(dl::EngineContext& ctx) { return switchedOn(ctx, kCheckpoints); }
bool deathSkippable(dl::EngineContext& ctx) { return switchedOn(ctx, kSkipDeath); }

float sanityDrainScale(dl::EngineContext& ctx) {
  const dl::SettingsStore* store = ctx.service<dl::SettingsStore>();
  switch (store ? store->getInt(kSanityDrain, 0) : 0) {
    case 1:
      return 0.75f;
    case 2:
      return 0.5f;
    default:
      return 1.0f;
  }
}

}  // namespace game::settings
