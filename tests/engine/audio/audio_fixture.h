// Shared set-up of the audio tests: an engine context with the audio service on the
// loopback device, a started scene, and sound files written on the spot with libsndfile.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/scene.h"

namespace audio_test {

constexpr int kRate = 48000;

// A directory of its own under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dimlight-audio-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Tone {
  double seconds = 0.5;
  int channels = 1;
  int rate = kRate;
  float amplitude = 0.5f;
  double frequency = 441;
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// A sine tone, the same on every channel.
inline void writeTone(const std::string& file, const Tone& tone) {
  SF_INFO info{};
  info.samplerate = tone.rate;
  info.channels = tone.channels;
  info.format = tone.format;
  SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << file << ": " << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(std::lround(tone.seconds * tone.rate));
  std::vector<float> data(static_cast<std::size_t>(frames * tone.channels));
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < tone.channels; ++c)
      data[static_cast<std::size_t>(i * tone.channels + c)] =
          tone.amplitude * static_cast<float>(std::sin(2 * M_PI * tone.frequency * static_cast<double>(i) / tone.rate));
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
}

// Root mean square of one channel of interleaved stereo, over frames [from, to).
inline double rms(const std::vector<float>& stereo, int channel, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, stereo.size() / 2);
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

inline double peak(const std::vector<float>& stereo) {
  double p = 0;
  for (float s : stereo) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

inline int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

class AudioTest : public ::testing::Test {
 protected:
  explicit AudioTest(int voices = 64) {
    ctx.log.setCapture(true);
    ctx.log.setSink([](std::string_view) {});
    dl::AudioSystemOptions options;
    options.device.kind = dl::AudioDeviceKind::Loopback;
    options.voices = voices;
    audio = &dl::AudioSystem::install(ctx, options);
    ctx.assets.setRoot(dir.path());
    ctx.prepareScene(scene);
    scene.start();
  }

  // Writes a tone file and loads it through the asset library.
  dl::AssetRef<dl::SoundClip> clip(const std::string& name, const Tone& tone = {}) {
    const std::filesystem::path file = std::filesystem::path(dir.path()) / name;
    std::filesystem::create_directories(file.parent_path());
    writeTone(file.string(), tone);
    std::string error;
    auto ref = ctx.assets.get<dl::SoundClip>(name, &error);
    EXPECT_TRUE(ref) << error;
    return ref;
  }

  // A source on a new object of the running scene, with its settings made before it joins.
  dl::SoundSource& source(const std::string& name, dl::AssetRef<dl::SoundClip> c = {}, bool playOnWake = false,
                          bool loop = false) {
    auto s = dl::Component::make<dl::SoundSource>();
    s->clip = std::move(c);
    s->playOnWake = playOnWake;
    s->loop = loop;
    auto& ref = *s;
    scene.create(name).addComponent(std::move(s));
    return ref;
  }

  TempDir dir;
  dl::EngineContext ctx;
  dl::AudioSystem* audio = nullptr;
  dl::Scene scene{"AudioTest", ctx};
};

}  // namespace audio_test
