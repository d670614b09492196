/*
 * Plays footsteps and animation sounds with a new random volume and pitch for each call. Each
 * method uses its own source handle and does nothing when that handle is empty.
 */
#include "game/Scripts/Player/Player_SFX.h"

#include "engine/core/random.h"

namespace game {

void Player_SFX::describe(dl::TypeBuilder<Player_SFX>& t) {
  t.field("footStep_Source", &Player_SFX::footStep_Source);
  t.field("animation_Source", &Player_SFX::animation_Source);
  t.field("footStep_Clip", &Player_SFX::footStep_Clip);
  t.method("PlayFootStepSound", &Player_SFX::PlayFootStepSound);
  t.method("PlayAnimationSound", &Player_SFX::PlayAnimationSound);
}

void Player_SFX::PlayFootStepSound() {
  if (!footStep_Source) return;
  // Both values are written before the one-shot, so the step starts with this call's pick and not
  // the previous one's.
  footStep_Source->volume = random().range(0.2f, 0.4f);
  footStep_Source->pitch = random().range(0.8f, 1.2f);
  footStep_Source->playOneShot(footStep_Clip);
}

void Player_SFX::PlayAnimationSound(const dl::AssetRef<dl::SoundClip>& clip) {
  if (!animation_Source) return;
  animation_Source->volume = random().range(0.8f, 1.2f);
  animation_Source->pitch = random().range(0.8f, 1.2f);
  animation_Source->playOneShot(clip);
}

}  // namespace game
