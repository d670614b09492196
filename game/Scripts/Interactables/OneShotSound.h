// A one-shot of an action: the source's pitch is drawn from 0.8 to 1.2 and its volume
// from the behaviour's own range just before it plays; both stay on the source. The
// clip plays over whatever the source already plays.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/asset.h"

namespace dl {
class Random;
class SoundSource;
}  // namespace dl

namespace game {

struct VolumeRange {
  float min = 0.8f;
  float max = 1.0f;
};

// Nothing plays without a source or a clip.
void playVariedOneShot(dl::SoundSource* source, const dl::AssetRef<dl::SoundClip>& clip, dl::Random& random,
                       VolumeRange volume);

}  // namespace game
