// Player_SFX: the player's footsteps and other animation sounds. It sits on the object of
// the player's animation machine, whose clips call its two methods at chosen frames.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

namespace game {

class Player_SFX : public dl::Behaviour {
 public:
  dl::Handle<dl::SoundSource> footStep_Source;
  dl::Handle<dl::SoundSource> animation_Source;
  dl::AssetRef<dl::SoundClip> footStep_Clip;

  // Volume 0.2-0.4 and pitch 0.8-1.2, then the footstep as an overlapping one-shot.
  void PlayFootStepSound();
  // Volume 0.8-1.2 and pitch 0.8-1.2, then `clip` as an overlapping one-shot.
  void PlayAnimationSound(const dl::AssetRef<dl::SoundClip>& clip);

  static void describe(dl::TypeBuilder<Player_SFX>& t);
};

}  // namespace game
