// AudioSystem: the engine-wide audio service, owned by the EngineContext.
//
//   AudioSystem& audio = AudioSystem::install(ctx, options);   // or ctx.service<AudioSystem>()
//
// It opens the output device, holds the mixer, the voice pool, the clips' OpenAL buffers
// and the log of what played. Sound ignores the time scale: a paused game (scale 0) still
// plays, and the null device advances with unscaled time.
//
// Once per frame, update() frees voices that ended, lets playing sources follow their
// volume, pitch, loop flag and position, and (null device) moves each sound on by the time
// that passed, without mixing.
// install() adds a scene system that calls it at the end of every scene frame, so a main
// loop running scenes needs nothing more; update() may run more than once per frame.
// SoundSource::isPlaying() asks OpenAL directly, so it is exact between updates too.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/play_record.h"
#include "engine/audio/sound_mixer.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace dl {

class EngineContext;
class HearingPoint;
class SoundSource;
struct SoundClip;

struct AudioSystemOptions {
  AudioDeviceOptions device;
  int voices = 64;
  // The play log keeps this many of the latest records.
  std::size_t playLogLimit = 4096;
};

class AudioSystem {
 public:
  AudioSystem(EngineContext& context, const AudioSystemOptions& options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Provides the service on `context`, registers the "audio" asset loader and a scene
  // setup whose system calls update() at the end of every frame. Installing again
  // replaces the service (its voices stop).
  static AudioSystem& install(EngineContext& context, const AudioSystemOptions& options = {});

  SoundMixer& mixer() { return mixer_; }
  const SoundMixer& mixer() const { return mixer_; }
  // The device really opened (Null after a Default that failed); null if sound is off.
  const AudioDevice* device() const { return device_.get(); }

  void update();

  // Null and Loopback devices: mixes the next `frames` frames, stereo interleaved floats.
  std::vector<float> render(int frames);

  // Where sound is heard from. A live HearingPoint moves it to its object's x and y
  // (z 0) at every update; without one it stays where it was last set.
  void setListenerPosition(Vec3 position);
  Vec3 listenerPosition() const { return listener_; }
  // World units left or right of the listener at which a placed sound is wholly on one side.
  void setPanWidth(float worldUnits);
  float panWidth() const { return panWidth_; }
  // Used by HearingPoint.
  void trackHearingPoint(HearingPoint& point, bool live);

  // How a placed source at `position` is heard from the listener: the fade of its
  // distance (1 within minDistance, 0 from maxDistance) and its pan in [-1, 1].
  struct Placement {
    float heard = 1;
    float pan = 0;
  };
  Placement placementOf(const SoundSource& source) const;
  // A gain over the whole mix, 0 to 1, apart from the mixer's levels: the program lowers
  // it while its window is in the background. 1 at the start.
  void setOutputGain(float gain);
  float outputGain() const { return outputGain_; }

  // --- the log of what played ---
  const std::deque<PlayRecord>& played() const { return played_; }
  std::uint64_t playedCount() const { return playedCount_; }
  void clearPlayed() { played_.clear(); }
  // Raised as each sound starts; the sender is the SoundSource.
  Event<PlayRecord> soundStarted;

  // --- voices ---
  int voiceCapacity() const { return pool_ ? pool_->capacity() : 0; }
  int busyVoices() const { return pool_ ? pool_->busyCount() : 0; }
  // Sounds refused because every voice held a loop.
  std::uint64_t refusedCount() const { return refused_; }

  // Used by SoundSource. `oneShot` voices keep the volume and pitch they started with;
  // the source's own voice follows the source. Returns false if nothing started.
  bool start(SoundSource& source, const std::shared_ptr<const SoundClip>& clip, const std::string& clipPath,
             bool oneShot);
  // Stops every voice of the source.
  void stop(const SoundSource& source);
  bool isPlaying(const SoundSource& source) const;
  int voicesOf(const SoundSource& source) const;
  // The gain OpenAL applies to the source's own voice now (volume, distance fade and
  // mixer levels together); 0 when it has no voice playing.
  float playedGain(const SoundSource& source) const;

 private:
  unsigned bufferFor(const std::shared_ptr<const SoundClip>& clip);
  void applyGain(const Voice& voice) const;
  void applyPlacement(Voice& voice, const SoundSource& source) const;
  void followHearingPoint();
  void refreshFromOwner(Voice& voice) const;
  void advanceNullDevice();
  void dropUnusedBuffers();

  struct Buffer {
    std::shared_ptr<const SoundClip> clip;
    unsigned alBuffer = 0;
  };

  EngineContext& context_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<VoicePool> pool_;
  SoundMixer mixer_;
  std::map<const SoundClip*, Buffer> buffers_;
  std::deque<PlayRecord> played_;
  std::size_t playLogLimit_;
  std::uint64_t playedCount_ = 0;
  std::uint64_t refused_ = 0;
  std::int64_t nullFramesRendered_ = 0;
  float outputGain_ = 1;
  Vec3 listener_{0, 0, 0};
  float panWidth_ = 8;
  std::vector<Handle<HearingPoint>> hearingPoints_;
};

}  // namespace dl
