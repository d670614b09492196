// A fixed set of OpenAL sources ("voices") shared by every sound that plays, so the
// number of sounds at once never grows without bound.
//
// When every voice is busy, a new sound takes one by this rule:
//   1. the oldest one-shot;
//   2. else the oldest sound that does not loop;
//   3. else (every voice holds a loop: ambience, music) the new sound is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/sound_mixer.h"
#include "engine/core/tracked.h"

namespace dl {

class SoundSource;
struct SoundClip;

struct Voice {
  unsigned alSource = 0;
  bool busy = false;
  bool oneShot = false;
  bool loop = false;
  std::uint64_t order = 0;  // when it started, for the stealing rule
  Handle<SoundSource> owner;
  std::shared_ptr<const SoundClip> clip;
  SoundGroup group = SoundGroup::SFX;
  float volume = 1;  // as applied: limited to [0, 1]
  float pitch = 1;
  // Null device: how far into the clip it has played, in the clip's frames.
  double playedFrames = 0;
  float heard = 1;  // the fade of a placed source's distance, 0 to 1; 1 when flat
  float pan = 0;
};

class VoicePool {
 public:
  // Makes up to `capacity` sources in the current context (fewer if the device runs out).
  explicit VoicePool(int capacity);
  ~VoicePool();
  VoicePool(const VoicePool&) = delete;
  VoicePool& operator=(const VoicePool&) = delete;

  int capacity() const { return static_cast<int>(voices_.size()); }
  int busyCount() const;

  // A voice for a new sound (stopped and cleared), taken by the stealing rule when all
  // are busy; null when every voice holds a loop.
  Voice* acquire();
  void release(Voice& voice);
  // Asks OpenAL whether the voice still sounds.
  static bool sounding(const Voice& voice);

  std::vector<Voice>& voices() { return voices_; }
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  std::vector<Voice> voices_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace dl
