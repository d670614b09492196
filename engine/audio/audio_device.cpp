/*
 * Opens an OpenAL Soft device with its context, either for real sound output or for mixing into
 * memory, and closes both again. open() tries the system output first when that is asked for and
 * turns to a loopback device if it fails. The wanted latency has to reach the library through an
 * environment variable before its first call, so the process-wide flag libraryStarted records when
 * it is too late for that. An AudioDevice is created once device and context both exist, so its
 * other methods need not test for null handles.
 */
#include "engine/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace dl {

namespace {

// OpenAL Soft reads its configuration once, on the first call into the library.
bool libraryStarted = false;

// An unset or empty variable gives the fallback silently; a bad one is logged as well.
int periodFromEnvironment(int fallback, Log& log) {
  const char* text = std::getenv("DIMLIGHT_AUDIO_PERIOD");
  if (!text || !*text) return fallback;
  int frames = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, frames);
  // from_chars stops at the first character that is not part of the number, so the test of ptr
  // refuses "1024x"; it skips no blanks, so " 1024" fails too.
  if (ec != std::errc() || ptr != end || frames < 64 || frames > 8192) {
    log.write(std::string("audio: DIMLIGHT_AUDIO_PERIOD='") + text + "' is not a frame count from 64 to 8192; ignored");
    return fallback;
  }
  return frames;
}

// Writes the latency we want into a temporary alsoft.conf and points ALSOFT_CONF at it,
// unless the player has a file of their own there. Returns the file to remove once the
// device is open (empty when none was written).
std::string requestLatency(const AudioDeviceOptions& options, Log& log) {
  if (libraryStarted || std::getenv("ALSOFT_CONF")) return {};
  const int period = periodFromEnvironment(options.periodFrames, log);
  std::string path = (std::filesystem::temp_directory_path() / "dimlight-alsoft-XXXXXX").string();
  // mkstemp replaces the six X in place with a unique ending, so path afterwards holds the real
  // file name.
  const int fd = mkstemp(path.data());
  if (fd < 0) return {};
  char text[128];
  // The fixed text is about 50 characters and three ints add at most 33, so the buffer is large
  // enough for whatever the options hold.
  const int n = std::snprintf(text, sizeof text, "[general]\nfrequency = %d\nperiod_size = %d\nperiods = %d\n",
                              options.sampleRate, period, options.periods);
  const bool written = n > 0 && write(fd, text, static_cast<std::size_t>(n)) == n;
  close(fd);
  // A partly written file would give the library a broken configuration, so it is removed and the
  // library's own settings apply.
  if (!written) {
    unlink(path.c_str());
    return {};
  }
  setenv("ALSOFT_CONF", path.c_str(), 1);
  return path;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(const AudioDeviceOptions& options, Log& log) {
  if (options.kind == AudioDeviceKind::Default) {
    if (auto device = openDefault(options, log)) return device;
    auto fallback = openLoopback(AudioDeviceKind::Null, options.sampleRate, log);
    log.write("audio: no sound device could be opened" +
              (options.deviceName.empty() ? std::string() : " ('" + options.deviceName + "')") +
              "; playing silently on the null device");
    return fallback;
  }
  return openLoopback(options.kind, options.sampleRate, log);
}

std::vector<std::string> splitDeviceList(const char* list) {
  std::vector<std::string> names;
  if (!list) return names;
  // The step is the name's length plus its NUL. For "A\0BB\0\0" it moves by 2, then by 3, and
  // lands on the closing NUL, which ends the loop.
  for (const char* at = list; *at; at += names.back().size() + 1) names.emplace_back(at);
  return names;
}

std::vector<std::string> outputDeviceNames() {
  // The query below already makes the library read its configuration, so an openDefault() after
  // this call writes no alsoft.conf.
  libraryStarted = true;
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
  return splitDeviceList(alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER));
}

std::unique_ptr<AudioDevice> AudioDevice::openDefault(const AudioDeviceOptions& options, Log& log) {
  const std::string conf = requestLatency(options, log);
  ALCdevice* device = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
  libraryStarted = true;
  // The library has read the file by now, whether or not the device opened. The variable was unset
  // before requestLatency() set it, so unsetting it restores the environment.
  if (!conf.empty()) {
    unsetenv("ALSOFT_CONF");
    unlink(conf.c_str());
  }
  if (!device) return nullptr;
  // Newer OpenAL Soft versions also take the period from ALC_REFRESH.
  const ALCint attributes[] = {ALC_FREQUENCY, options.sampleRate, ALC_REFRESH,
                               options.sampleRate / std::max(1, options.periodFrames), 0};
  // The refresh rate is in periods per second, rounded down: 48000 / 512 gives 93. The max() above
  // keeps a period of 0 from dividing by zero.
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  d->device_ = device;
  d->context_ = context;
  d->kind_ = AudioDeviceKind::Default;
  // The device may run at another rate than the one asked for, so the real one is read back.
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &d->sampleRate_);
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) d->name_ = name;
  d->makeCurrent();
  return d;
}

// Serves both Null and Loopback, which differ here in the recorded kind and name. Each failure is
// logged, and what was opened up to then is closed.
std::unique_ptr<AudioDevice> AudioDevice::openLoopback(AudioDeviceKind kind, int sampleRate, Log& log) {
  libraryStarted = true;
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    log.write("audio: OpenAL Soft gave no loopback device; sound is off");
    return nullptr;
  }
  if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    log.write("audio: the loopback device cannot mix stereo floats at " + std::to_string(sampleRate) +
              " Hz; sound is off");
    alcCloseDevice(device);
    return nullptr;
  }
  // No limiter and no HRTF: what tests measure is the plain sum of the voices.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    log.write("audio: no context on the loopback device; sound is off");
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<AudioDevice> d(new AudioDevice());
  d->device_ = device;
  d->context_ = context;
  d->kind_ = kind;
  d->sampleRate_ = sampleRate;
  d->name_ = kind == AudioDeviceKind::Null ? "null" : "loopback";
  d->makeCurrent();
  return d;
}

AudioDevice::~AudioDevice() {
  // A context must not be current when it is destroyed, and the device closes after its context.
  // Another device's current context is left alone.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AudioDevice::makeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// `out` must have room for 2 * frames floats. On the Default device this does nothing.
void AudioDevice::render(float* out, int frames) const {
  if (!rendersIntoMemory() || frames <= 0) return;
  makeCurrent();
  alcRenderSamplesSOFT(device_, out, frames);
}

}  // namespace dl
