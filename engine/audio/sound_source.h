// SoundSource: a component that plays clips through the engine's AudioSystem.
//
// It owns at most one voice of its own (play/stop, may loop, follows the source's volume,
// pitch and loop flag every frame) plus any number of one-shots: playOneShot starts an
// overlapping voice with the volume and pitch of that moment and leaves the source's own
// voice alone. isPlaying is true while any of them sounds; stop ends all of them, and so
// does the source leaving the running scene. A source starts its clip when it goes live
// if playOnWake is set. Without an AudioSystem on the context nothing plays.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_mixer.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class AudioSystem;

class SoundSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.0f;

  AssetRef<SoundClip> clip;
  // 0 to 1. A larger value stays here but plays as 1; a negative one plays as 0.
  float volume = 1;
  // Playback speed; plays limited to [kMinPitch, kMaxPitch] (OpenAL stalls at 0).
  float pitch = 1;
  bool loop = false;
  bool playOnWake = false;
  SoundGroup output = SoundGroup::SFX;
  // Off: heard the same wherever it is. On: placed at the object's world position (plus
  // placeOffset) against the listener: full volume within minDistance, fading linearly
  // to silence at maxDistance, and panned by how far left or right of the listener it is
  // (mono clips; a stereo clip fades with distance but is not panned).
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 20;
  // Where the sound comes from, relative to the object: lets a sound that a detached
  // view drives (a close-up panel shown elsewhere) be heard in the room it belongs to.
  Vec2 placeOffset{0, 0};

  static void describe(TypeBuilder<SoundSource>& t);

  // Plays `clip` on the source's own voice, restarting it if it already plays.
  void play();
  // Stops the source's own voice and its one-shots.
  void stop();
  void playOneShot(const AssetRef<SoundClip>& oneShotClip);
  bool isPlaying() const;

  float playedVolume() const;
  float playedPitch() const;

 protected:
  void onLiveChanged(bool live) override;
  void onRemoved() override;

 private:
  AudioSystem* audio() const;
  bool refuseUnlessLive(const char* what) const;
};

void registerAudioTypes();

}  // namespace dl
