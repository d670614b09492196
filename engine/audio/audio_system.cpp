/*
 * Plays SoundSources through a fixed pool of OpenAL voices and keeps a log of what was played.
 * start() takes a voice, fills it from the source and starts it; update() then frees ended voices
 * and refreshes the others from their owners. Distance fade and pan are worked out here against
 * the listener and multiplied with the mixer's levels, so OpenAL gets a finished gain and a
 * direction. Without a device pool_ stays null, and the voice methods test for that before
 * touching OpenAL. Several systems can share a process, so methods make their own context current
 * before OpenAL calls.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/hearing_point.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_system.h"

namespace dl {

namespace {

// Looks the service up each time, so a replaced AudioSystem is never called through a
// stale reference.
class AudioUpdateSystem final : public SceneSystem {
 public:
  void endOfFrame(Scene& scene) override {
    if (AudioSystem* audio = scene.context().service<AudioSystem>()) audio->update();
  }
};

// A null device that fell far behind (a long stall) mixes at most this much at once;
// the rest is skipped, as a real device would have dropped it.
constexpr double kMaxCatchUpSeconds = 0.5;

}  // namespace

// The log limit is at least 1, so start() can drop the oldest record without meeting an empty log.
AudioSystem::AudioSystem(EngineContext& context, const AudioSystemOptions& options)
    : context_(context), playLogLimit_(std::max<std::size_t>(1, options.playLogLimit)) {
  device_ = AudioDevice::open(options.device, context.log);
  if (device_) {
    alDistanceModel(AL_NONE);  // distance is ours: see applyPlacement
    pool_ = std::make_unique<VoicePool>(options.voices);
    if (pool_->capacity() < options.voices)
      context.log.write("audio: the device gave " + std::to_string(pool_->capacity()) + " of " +
                        std::to_string(options.voices) + " voices");
    // Counting begins at the clock's present time. A system created 10 s into the run at 48000 Hz
    // starts at 480000 and does not take those 10 s for a stall.
    nullFramesRendered_ = std::llround(context.clock.unscaledTime() * device_->sampleRate());
  }
  // A changed mixer level reaches busy voices at once, one-shots included, without waiting for
  // update().
  mixer_.setOnChange([this] {
    if (!pool_) return;
    device_->makeCurrent();
    for (const Voice& v : pool_->voices())
      if (v.busy) applyGain(v);
  });
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  device_->makeCurrent();
  // Voices go before the buffers, because OpenAL refuses to delete a buffer that a source still
  // uses. The device itself closes after this body, as a member.
  pool_.reset();
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.alBuffer);
}

AudioSystem& AudioSystem::install(EngineContext& context, const AudioSystemOptions& options) {
  // Must be read before provide() puts the new service in place; otherwise the loader and the
  // scene setup would not be added at all.
  const bool first = context.service<AudioSystem>() == nullptr;
  AudioSystem& audio = context.provide(std::make_unique<AudioSystem>(context, options));
  if (first) {
    registerSoundClipLoader(context.assets);
    context.addSceneSetup([](Scene& scene) { scene.addSystem<AudioUpdateSystem>(); });
  }
  return audio;
}

// Uploads a clip on first use and returns the same buffer from then on; 0 means OpenAL refused.
// The map is keyed by the clip's address, which is sound because the entry also owns the clip: no
// other clip can get that address meanwhile.
unsigned AudioSystem::bufferFor(const std::shared_ptr<const SoundClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.alBuffer;
  ALuint buffer = 0;
  // Clears an error left by an earlier call, which would otherwise be blamed on alGenBuffers.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

// Reads voice.heard, so applyPlacement() has to run first when the place may have changed. Volume
// 0.5 at a fade of 0.5 and a mixer gain of 1 gives 0.25.
void AudioSystem::applyGain(const Voice& voice) const {
  alSourcef(voice.alSource, AL_GAIN, voice.volume * voice.heard * mixer_.gain(voice.group));
}

AudioSystem::Placement AudioSystem::placementOf(const SoundSource& source) const {
  const Vec3 p = source.object().position();
  const float dx = p.x + source.placeOffset.x - listener_.x;
  const float dy = p.y + source.placeOffset.y - listener_.y;
  const float dz = p.z - listener_.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Negative distances count as 0, and far is raised to near if it is smaller. The division below
  // is reached only with near < distance < far, so it cannot divide by zero.
  const float near = std::max(0.0f, source.minDistance);
  const float far = std::max(near, source.maxDistance);
  Placement out;
  // With near 2 and far 10, a distance of 4 gives (10 - 4) / 8 = 0.75. If near equals far, a
  // source exactly at that distance is still heard fully.
  if (distance >= far)
    out.heard = distance <= near ? 1.0f : 0.0f;
  else if (distance > near)
    out.heard = (far - distance) / (far - near);
  // With a pan width of 8, a source 4 units to the right gets 0.5. A width of 0 or less puts the
  // sound wholly on the side it is on.
  out.pan = panWidth_ > 0 ? std::clamp(dx / panWidth_, -1.0f, 1.0f) : (dx > 0 ? 1.0f : dx < 0 ? -1.0f : 0.0f);
  if (std::isnan(out.heard)) out.heard = 0;
  if (std::isnan(out.pan)) out.pan = 0;
  return out;
}

// Distance is ours (the fade goes into the gain); OpenAL only turns the sound towards its
// side: a pan of -1 to +1 is a direction from straight ahead to wholly left or right, so
// the pan follows the source's x on screen rather than jumping to one side as soon as it
// is a little off centre.
void AudioSystem::applyPlacement(Voice& voice, const SoundSource& source) const {
  const ALuint s = voice.alSource;
  // Positions are relative to OpenAL's listener, so that listener need not move, and a rolloff of
  // 0 keeps the library from adding a fade of its own.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0);
  if (source.spatial) {
    const Placement placed = placementOf(source);
    voice.heard = placed.heard;
    voice.pan = placed.pan;
    // The listener looks along -z. A pan of 0 gives (0, 0, -1), straight ahead; 0.5 is 45 degrees,
    // about (0.71, 0, -0.71); 1 is (1, 0, 0).
    const float angle = placed.pan * static_cast<float>(M_PI) / 2;
    alSource3f(s, AL_POSITION, std::sin(angle), 0, -std::cos(angle));
  } else {
    voice.heard = 1;
    voice.pan = 0;
    alSource3f(s, AL_POSITION, 0, 0, 0);
  }
}

void AudioSystem::trackHearingPoint(HearingPoint& point, bool live) {
  // The point is removed before it may be added again, so it is listed once at most and moves to
  // the end, where followHearingPoint() picks it.
  std::erase_if(hearingPoints_, [&](const Handle<HearingPoint>& h) { return !h || h.get() == &point; });
  if (live) hearingPoints_.emplace_back(&point);
}

void AudioSystem::followHearingPoint() {
  // Points destroyed since the last call are dropped first; the one tracked latest among the rest
  // decides both position and pan width.
  std::erase_if(hearingPoints_, [](const Handle<HearingPoint>& h) { return !h; });
  if (hearingPoints_.empty()) return;
  const HearingPoint& point = *hearingPoints_.back();
  const Vec3 p = point.object().position();
  listener_ = {p.x, p.y, 0};
  panWidth_ = point.panWidth;
}

bool AudioSystem::start(SoundSource& source, const std::shared_ptr<const SoundClip>& clip, const std::string& clipPath,
                        bool oneShot) {
  if (!pool_ || !clip) return false;
  device_->makeCurrent();
  // A source has one voice of its own, so starting it again cuts off the earlier sound. One-shots
  // skip this and may overlap.
  if (!oneShot)
    for (Voice& v : pool_->voices())
      if (v.busy && !v.oneShot && v.owner == &source) pool_->release(v);

  // The buffer comes before the voice, so a refused clip does not take a voice from the pool.
  const unsigned buffer = bufferFor(clip);
  if (!buffer) {
    context_.log.write("audio: " + clipPath + ": OpenAL refused the clip's data; not played");
    return false;
  }
  Voice* voice = pool_->acquire();
  if (!voice) {
    if (refused_++ == 0)
      context_.log.write("audio: every voice holds a looping sound; " + clipPath +
                         " not played (further refusals are counted, not logged)");
    return false;
  }
  // These fields are set before the placement and gain calls below, which read them.
  voice->oneShot = oneShot;
  voice->loop = !oneShot && source.loop;
  voice->owner = &source;
  voice->clip = clip;
  voice->group = source.output;
  voice->volume = source.playedVolume();
  voice->pitch = source.playedPitch();

  const ALuint s = voice->alSource;
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(s, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_PITCH, voice->pitch);
  // OpenAL caps a source's gain at 1 by default; the cap is set to the mixer's highest level
  // instead.
  alSourcef(s, AL_MAX_GAIN, SoundMixer::gainOfLevel(SoundMixer::kMaxDb));
  // The hearing point may have moved since the last update(), so the sound starts from where it is
  // now.
  followHearingPoint();
  applyPlacement(*voice, source);
  applyGain(*voice);
  alSourcePlay(s);

  // Filled after the voice is set up, so heard and pan are the values the sound started with.
  PlayRecord record;
  record.clip = clipPath.empty() ? "(unnamed clip)" : clipPath;
  record.source = source.object().path();
  record.group = voice->group;
  record.volume = voice->volume;
  record.pitch = voice->pitch;
  record.spatial = source.spatial;
  if (source.spatial) {
    const Vec3 p = source.object().position();
    record.at = {p.x + source.placeOffset.x, p.y + source.placeOffset.y};
  }
  record.heard = voice->heard;
  record.pan = voice->pan;
  record.oneShot = oneShot;
  record.loop = voice->loop;
  record.time = context_.clock.time();
  record.realTime = context_.clock.unscaledTime();
  record.frame = context_.clock.frameCount();
  // Dropping the oldest first keeps the log within its limit, while playedCount_ goes on counting
  // dropped records too.
  if (played_.size() >= playLogLimit_) played_.pop_front();
  played_.push_back(record);
  ++playedCount_;
  // Raised last, when the sound plays and is logged. Handlers get the local record, so one that
  // starts another sound or clears the log does not disturb it.
  soundStarted.raise(&source, record);
  return true;
}

void AudioSystem::stop(const SoundSource& source) {
  if (!pool_) return;
  device_->makeCurrent();
  for (Voice& v : pool_->voices())
    if (v.busy && v.owner == &source) pool_->release(v);
}

// A voice stays busy after its sound ended until update() frees it, so busy alone is not enough
// and the voice's own state is asked as well.
bool AudioSystem::isPlaying(const SoundSource& source) const {
  if (!pool_) return false;
  device_->makeCurrent();
  for (const Voice& v : pool_->voices())
    if (v.busy && v.owner == &source && VoicePool::sounding(v)) return true;
  return false;
}

int AudioSystem::voicesOf(const SoundSource& source) const {
  if (!pool_) return 0;
  device_->makeCurrent();
  int n = 0;
  for (const Voice& v : pool_->voices())
    if (v.busy && v.owner == &source && VoicePool::sounding(v)) ++n;
  return n;
}

// One-shots are left out, and the gain is read back from OpenAL rather than worked out again.
float AudioSystem::playedGain(const SoundSource& source) const {
  if (!pool_) return 0;
  device_->makeCurrent();
  for (const Voice& v : pool_->voices())
    if (v.busy && !v.oneShot && v.owner == &source && VoicePool::sounding(v)) {
      ALfloat gain = 0;
      alGetSourcef(v.alSource, AL_GAIN, &gain);
      return gain;
    }
  return 0;
}

// The caller has checked that the owner still exists. The mixer group is not read again and stays
// as start() set it.
void AudioSystem::refreshFromOwner(Voice& voice) const {
  const SoundSource& source = *voice.owner;
  voice.volume = source.playedVolume();
  voice.pitch = source.playedPitch();
  voice.loop = source.loop;
  alSourcef(voice.alSource, AL_PITCH, voice.pitch);
  alSourcei(voice.alSource, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  applyPlacement(voice, source);
  applyGain(voice);
}

void AudioSystem::update() {
  if (!pool_) return;
  device_->makeCurrent();
  // Runs before the loop, so a voice whose sound ends in this step is freed in the same update.
  // The hearing point follows next, as the placements below need the new listener.
  advanceNullDevice();
  followHearingPoint();
  for (Voice& v : pool_->voices()) {
    if (!v.busy) continue;
    if (!VoicePool::sounding(v) || !v.owner) {
      pool_->release(v);
    } else if (!v.oneShot) {
      refreshFromOwner(v);
    } else if (v.owner->spatial) {
      applyPlacement(v, *v.owner);
      applyGain(v);
    }
  }
  dropUnusedBuffers();
}

// Nobody hears the null device, so nothing is mixed: each voice's place in its clip is
// counted from the time that passed at the pitch it played with, and a sound that reached
// its end is stopped. Sounds start, end, free their voices and report their playing flag
// as a mixed device's would, for a small part of the cost.
void AudioSystem::advanceNullDevice() {
  if (device_->kind() != AudioDeviceKind::Null) return;
  const int rate = device_->sampleRate();
  // The target comes from the total time, not from summed steps, so rounding errors do not build
  // up. A second update in the same frame finds 0 frames to add.
  const std::int64_t target = std::llround(context_.clock.unscaledTime() * rate);
  std::int64_t frames = target - nullFramesRendered_;
  nullFramesRendered_ = std::max(target, nullFramesRendered_);
  if (frames <= 0) return;
  // At 48000 Hz this is at most 24000 frames. The counter above has already moved to the target,
  // so the time beyond that is not made up later.
  frames = std::min<std::int64_t>(frames, std::llround(kMaxCatchUpSeconds * rate));
  for (Voice& v : pool_->voices()) {
    if (!v.busy || !v.clip || v.clip->sampleRate <= 0) continue;
    const double length = static_cast<double>(v.clip->frames());
    // Converts device frames to clip frames: 800 frames at 48000 Hz move a 24000 Hz clip on by 400
    // at pitch 1, or by 800 at pitch 2.
    v.playedFrames += static_cast<double>(frames) * v.pitch * v.clip->sampleRate / rate;
    // A loop keeps the remainder: 1100 in a clip of 1000 frames becomes 100. An empty clip goes to
    // the other branch even when looping, as fmod by 0 gives NaN, and is stopped.
    if (v.loop && length > 0) {
      v.playedFrames = std::fmod(v.playedFrames, length);
    } else if (v.playedFrames >= length) {
      alSourceStop(v.alSource);
    }
  }
}

void AudioSystem::dropUnusedBuffers() {
  // Only our map and no voice (nor the asset library) holds the clip: its buffer can go.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.use_count() == 1) {
      alDeleteBuffers(1, &it->second.alBuffer);
      // erase() returns the next entry, so the loop steps on by itself only in the other branch.
      // The clip is freed here with its last reference.
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> AudioSystem::render(int frames) {
  std::vector<float> out;
  if (!device_ || !device_->rendersIntoMemory() || frames <= 0) return out;
  // Two floats per frame, left and right: 100 frames give 200 values. The Default device gives an
  // empty vector.
  out.resize(static_cast<std::size_t>(frames) * 2);
  device_->render(out.data(), frames);
  return out;
}

void AudioSystem::setListenerPosition(Vec3 position) { listener_ = position; }

// NaN keeps the earlier width. Zero and negative widths are accepted and give placementOf() its
// hard left or right.
void AudioSystem::setPanWidth(float worldUnits) { panWidth_ = std::isnan(worldUnits) ? panWidth_ : worldUnits; }

void AudioSystem::setOutputGain(float gain) {
  if (!(gain >= 0)) gain = 0;  // NaN too
  // Stored even when sound is off, so outputGain() still returns the clamped value: 1.5 is kept as
  // 1.
  outputGain_ = std::min(gain, 1.0f);
  if (!device_) return;
  device_->makeCurrent();
  alListenerf(AL_GAIN, outputGain_);
}

}  // namespace dl
