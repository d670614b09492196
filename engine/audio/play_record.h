// What the audio system keeps of each sound that started: tests and input scripts read it,
// and the game's --trace-audio prints it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/sound_mixer.h"

namespace dl {

struct PlayRecord {
  std::string clip;    // the clip's asset path
  std::string source;  // the path of the source's scene object
  SoundGroup group = SoundGroup::SFX;
  float volume = 1;  // as played: the source's volume limited to [0, 1]
  float pitch = 1;   // as played: limited to [SoundSource::kMinPitch, kMaxPitch]
  bool oneShot = false;
  bool loop = false;
  double time = 0;      // game time (Clock::time) at the start
  double realTime = 0;  // unscaled time at the start
  std::uint64_t frame = 0;
};

// "audio: CLIP source=OBJECT vol=V pitch=P"
std::string traceLine(const PlayRecord& record);

}  // namespace dl
