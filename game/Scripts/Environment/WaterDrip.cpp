/*
 * Runs one endless routine from creation that waits, then plays the clip with fresh random volume
 * and pitch.
 */
#include "game/Scripts/Environment/WaterDrip.h"

#include "engine/core/random.h"

namespace game {

void WaterDrip::describe(dl::TypeBuilder<WaterDrip>& t) {
  t.field("audioSource", &WaterDrip::audioSource);
  t.field("audioClip", &WaterDrip::audioClip);
  t.field("delay", &WaterDrip::delay);
}

void WaterDrip::onCreate() { startRoutine(PlayDripSound()); }

dl::Routine WaterDrip::PlayDripSound() {
  for (;;) {
    co_await dl::wait(delay);
    // Checked after the wait, so a missing source skips one drop without spinning the loop.
    if (!audioSource) continue;
    audioSource->volume = random().range(0.8f, 1.2f);
    audioSource->pitch = random().range(0.8f, 1.2f);
    audioSource->playOneShot(audioClip);
  }
}

}  // namespace game
