// WaterDrip: water dripping somewhere in the dark, one drop every `delay` seconds (the
// first `delay` after creation), each a little louder or softer, higher or lower.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace game {

class WaterDrip : public dl::Behaviour {
 public:
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> audioClip;
  float delay = 0;

  void onCreate() override;

  static void describe(dl::TypeBuilder<WaterDrip>& t);

 private:
  dl::Routine PlayDripSound();
};

}  // namespace game
