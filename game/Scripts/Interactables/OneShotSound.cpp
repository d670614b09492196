/*
 * Varies pitch and volume before playing a clip, and returns before drawing any random number when
 * the source or the clip is missing.
 */
#include "game/Scripts/Interactables/OneShotSound.h"

#include "engine/audio/sound_source.h"
#include "engine/core/random.h"

namespace game {

void playVariedOneShot(dl::SoundSource* source, const dl::AssetRef<dl::SoundClip>& clip, dl::Random& random,
                       VolumeRange volume) {
  if (!source || !clip) return;
  source->pitch = random.range(0.8f, 1.2f);
  source->volume = random.range(volume.min, volume.max);
  source->playOneShot(clip);
}

}  // namespace game
