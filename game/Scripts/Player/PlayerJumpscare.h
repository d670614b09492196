// PlayerJumpscare: the shock a threat delivers at once: the scare animation, a scream, a
// camera jolt and a lump of sanity. The shadow entity calls it when it lunges.
//
// The jolt pushes `cam` back, then in with a roll, and settles it at its rest pose (local
// z 0, no roll) 1.5 s after the start; only z and the roll are touched. It is scaled by
// the player's camera-shake strength, and at 0 the camera stays still while the rest of
// the scare plays. The scream is captioned by its clip (CaptionBoard).
#pragma once

#include "engine/anim/animation_state_machine.h"
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/Scripts/Player/Sanity.h"

namespace game {

class PlayerJumpscare : public dl::Behaviour {
 public:
  // Plays the scare's animation on its trigger "PlayJumpScare".
  dl::Handle<dl::AnimationStateMachine> animator;
  dl::Handle<Sanity> sanity;
  dl::Handle<dl::SoundSource> source;
  // The camera's own holder, a child of whatever moves the camera about.
  dl::Handle<dl::SceneObject> cam;

  // The loss is taken as it is: sanity may go below 0 and a pause does not stop it.
  void PlayJumpScare(const dl::AssetRef<dl::SoundClip>& screamAudio, float sanitLossAmt);

  static void describe(dl::TypeBuilder<PlayerJumpscare>& t);

 private:
  dl::Routine CameraAnimation(float strength);
};

}  // namespace game
