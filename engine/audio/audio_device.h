// The OpenAL Soft output device and its context.
//
// Three kinds:
//   Default   the system's sound output (or a named one). When it cannot be opened, the
//             null device takes its place and one log line says so.
//   Null      no sound leaves the machine; the mix is rendered into a scratch buffer as
//             game time passes, so sounds still start, end and report their playing flag.
//   Loopback  the mix is rendered into memory only when asked (tests, benchmarks).
// Null and Loopback both use OpenAL Soft's loopback device (ALC_SOFT_loopback): their
// output is the same on every run.
//
// Latency: on the Default device we ask for periods of 512 frames, 3 of them, at 48 kHz
// (about 32 ms). OpenAL Soft 1.19 takes these from its configuration only, so before the
// first device of the process opens we hand it a small generated alsoft.conf through
// ALSOFT_CONF. A player whose sound crackles asks for more in either of two ways:
//   DIMLIGHT_AUDIO_PERIOD=1024 dimlight      (frames per period, 64 to 8192)
//   ALSOFT_CONF=~/my-alsoft.conf dimlight    (their own file; then ours is not written,
//                                             e.g. "[general]\nperiod_size = 2048\nperiods = 4")
#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

namespace dl {

class Log;

enum class AudioDeviceKind { Default, Null, Loopback };

struct AudioDeviceOptions {
  AudioDeviceKind kind = AudioDeviceKind::Default;
  // Default only: an output device by its OpenAL name; empty for the system's default.
  std::string deviceName;
  int sampleRate = 48000;
  int periodFrames = 512;
  int periods = 3;
};

// The names of the system's sound outputs as OpenAL lists them (the full list when the
// library offers it), for a player to choose from; empty when there are none.
std::vector<std::string> outputDeviceNames();
// OpenAL's device list: names each ended by a NUL, the list by a second one.
std::vector<std::string> splitDeviceList(const char* list);

class AudioDevice {
 public:
  // Opens the device asked for (falling back from Default to Null, logged once). Null
  // only when not even a loopback device can be made (logged).
  static std::unique_ptr<AudioDevice> open(const AudioDeviceOptions& options, Log& log);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // What was really opened.
  AudioDeviceKind kind() const { return kind_; }
  int sampleRate() const { return sampleRate_; }
  bool rendersIntoMemory() const { return kind_ != AudioDeviceKind::Default; }
  const std::string& name() const { return name_; }

  // Makes this device's context the current one (several systems may live in one process).
  void makeCurrent() const;

  // Null and Loopback: mixes `frames` frames of stereo float samples (interleaved) into `out`.
  void render(float* out, int frames) const;

 private:
  AudioDevice() = default;
  static std::unique_ptr<AudioDevice> openDefault(const AudioDeviceOptions& options, Log& log);
  static std::unique_ptr<AudioDevice> openLoopback(AudioDeviceKind kind, int sampleRate, Log& log);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  AudioDeviceKind kind_ = AudioDeviceKind::Null;
  int sampleRate_ = 48000;
  std::string name_;
};

}  // namespace dl
