// What the audio system keeps of each sound that started: tests and input scripts read it,
// and the game's --trace-audio prints it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/sound_mixer.h"
#include "engine/core/math.h"

namespace dl {

struct PlayRecord {
  std::string clip;    // the clip's asset path
  std::string source;  // the path of the source's scene object
  SoundGroup group = SoundGroup::SFX;
  float volume = 1;  // as played: the source's volume limited to [0, 1]
  float pitch = 1;   // as played: limited to [SoundSource::kMinPitch, kMaxPitch]
  // Placed sources: where the sound came from, the fade its distance gave (0 to 1) and
  // its pan (-1 wholly left, +1 wholly right). Flat sources are centred: pan 0.
  bool spatial = false;
  Vec2 at{0, 0};
  float heard = 1;
  float pan = 0;
  bool oneShot = false;
  bool loop = false;
  double time = 0;      // game time (Clock::time) at the start
  double realTime = 0;  // unscaled time at the start
  std::uint64_t frame = 0;
};

// "audio: CLIP source=OBJECT vol=V pitch=P pan=P", and for a placed source also
// " at=X,Y heard=H" (its position and the fade its distance gave).
std::string traceLine(const PlayRecord& record);

}  // namespace dl
