/*
 * Connects the SoundSource component to the AudioSystem, which does the actual starting and
 * stopping. Both play calls need an audio system, a clip and a live source, and end in
 * AudioSystem::start, whose last argument tells a one-shot from the source's own voice. Going live
 * may start the clip; ceasing to be live, or being removed, stops the source's sounds.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/hearing_point.h"
#include "engine/core/scene.h"

namespace dl {

void SoundSource::describe(TypeBuilder<SoundSource>& t) {
  t.field("clip", &SoundSource::clip);
  t.field("volume", &SoundSource::volume);
  t.field("pitch", &SoundSource::pitch);
  t.field("loop", &SoundSource::loop);
  t.field("playOnWake", &SoundSource::playOnWake);
  t.field("output", &SoundSource::output);
  t.field("spatial", &SoundSource::spatial);
  t.field("minDistance", &SoundSource::minDistance);
  t.field("maxDistance", &SoundSource::maxDistance);
  t.field("placeOffset", &SoundSource::placeOffset);
  t.method("play", &SoundSource::play);
  t.method("stop", &SoundSource::stop);
  t.method("playOneShot", &SoundSource::playOneShot);
}

// Looked up on each call rather than stored, so callers must handle null: there may be no scene,
// or no audio service in its context.
AudioSystem* SoundSource::audio() const {
  Scene* s = scene();
  return s ? s->context().service<AudioSystem>() : nullptr;
}

// True means the caller must give up. The log line needs a scene to write to, so without one the
// refusal is silent.
bool SoundSource::refuseUnlessLive(const char* what) const {
  if (live()) return false;
  if (Scene* s = scene())
    s->context().log.write("audio: " + object().path() + ": " + what + " refused, the source is not active");
  return true;
}

void SoundSource::play() {
  AudioSystem* a = audio();
  // The order matters: a missing audio system or clip returns quietly, and only a request that
  // could otherwise play reaches the check that logs.
  if (!a || !clip || refuseUnlessLive("play")) return;
  a->start(*this, clip.data, clip.path, false);
}

void SoundSource::stop() {
  if (AudioSystem* a = audio()) a->stop(*this);
}

void SoundSource::playOneShot(const AssetRef<SoundClip>& oneShotClip) {
  AudioSystem* a = audio();
  if (!a || !oneShotClip || refuseUnlessLive("one-shot")) return;
  a->start(*this, oneShotClip.data, oneShotClip.path, true);
}

bool SoundSource::isPlaying() const {
  const AudioSystem* a = audio();
  return a && a->isPlaying(*this);
}

// NaN is handled first because clamp would return it as is. A NaN volume plays silent, a NaN pitch
// plays at normal speed.
float SoundSource::playedVolume() const { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

float SoundSource::playedPitch() const { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch); }

void SoundSource::onLiveChanged(bool isLive) {
  if (isLive) {
    // play() tests live() again, so the clip starts only if the component already counts as live
    // when this hook runs.
    if (playOnWake) play();
  } else if (AudioSystem* a = audio()) {
    a->stop(*this);
  }
}

void SoundSource::onRemoved() {
  if (AudioSystem* a = audio()) a->stop(*this);
}

void registerAudioTypes() {
  registerType<SoundSource>("SoundSource");
  registerType<HearingPoint>("HearingPoint");
}

}  // namespace dl
