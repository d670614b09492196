/*
 * Creates a set of OpenAL sources up front and lends them out as voices. acquire prefers a free
 * voice, then steals by age, and stamps each loan with a rising order number that later steals
 * compare. release silences a voice and resets its record, keeping only the OpenAL source for
 * reuse.
 */
#include "engine/audio/voice_pool.h"

#include <AL/al.h>

namespace dl {

VoicePool::VoicePool(int capacity) {
  voices_.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
  for (int i = 0; i < capacity; ++i) {
    ALuint source = 0;
    // Clears any earlier error, so the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &source);
    // Running out of sources is not a failure: the pool stays smaller and capacity() reports the
    // real number.
    if (alGetError() != AL_NO_ERROR) break;
    Voice v;
    v.alSource = source;
    voices_.push_back(std::move(v));
  }
}

VoicePool::~VoicePool() {
  for (Voice& v : voices_) {
    alSourceStop(v.alSource);
    // Detaches the buffer, since OpenAL refuses to delete one that a source still uses.
    alSourcei(v.alSource, AL_BUFFER, 0);
    alDeleteSources(1, &v.alSource);
  }
}

int VoicePool::busyCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.busy ? 1 : 0;
  return n;
}

Voice* VoicePool::acquire() {
  Voice* chosen = nullptr;
  for (Voice& v : voices_)
    if (!v.busy) {
      chosen = &v;
      break;
    }
  // The lowest order is the oldest start among the voices that pick accepts.
  auto oldestWhere = [this](auto&& pick) {
    Voice* best = nullptr;
    for (Voice& v : voices_)
      if (pick(v) && (!best || v.order < best->order)) best = &v;
    return best;
  };
  if (!chosen) chosen = oldestWhere([](const Voice& v) { return v.oneShot; });
  if (!chosen) chosen = oldestWhere([](const Voice& v) { return !v.loop; });
  if (!chosen) return nullptr;
  // Must precede the next two lines, because release resets busy and order too.
  if (chosen->busy) release(*chosen);
  chosen->busy = true;
  chosen->order = nextOrder_++;
  return chosen;
}

void VoicePool::release(Voice& voice) {
  alSourceStop(voice.alSource);
  alSourcei(voice.alSource, AL_BUFFER, 0);
  const unsigned source = voice.alSource;
  // Drops the owner and this voice's share of the clip. The reset also wipes the source id, hence
  // the copy saved above.
  voice = Voice{};
  voice.alSource = source;
}

bool VoicePool::sounding(const Voice& voice) {
  if (!voice.busy) return false;
  // If the query fails, this initial value makes the voice read as not sounding; a paused one
  // reads so too.
  ALint state = AL_STOPPED;
  alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace dl
