// The cost of mixing: 64 voices at once, one second of 48 kHz stereo on the loopback device.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/scene.h"

namespace {

// One second of a sine at about 441 Hz (0.0577 radians per frame times 48000, over two pi). The
// samples are interleaved, and the integer division i / channels gives both channels of a frame
// the same value: in stereo, samples 6 and 7 both use frame 3.
std::shared_ptr<const dl::SoundClip> makeTone(int channels) {
  auto clip = std::make_shared<dl::SoundClip>();
  clip->sampleRate = 48000;
  clip->channels = channels;
  clip->samples.resize(static_cast<std::size_t>(48000 * channels));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i / channels) * 0.0577));
  return clip;
}

// 64 looping sources in a running scene. `spreadPitch`: pitches over 0.8..1.2 (resampled)
// instead of all at 1.
struct SixtyFourVoices {
  dl::EngineContext ctx;
  dl::AudioSystem* audio = nullptr;
  // Declared after ctx, which it is built on, so it is also destroyed before it.
  std::unique_ptr<dl::Scene> scene;

  SixtyFourVoices(bool spreadPitch, int channels) {
    ctx.log.setSink([](std::string_view) {});
    dl::AudioSystemOptions options;
    options.device.kind = dl::AudioDeviceKind::Loopback;
    // As many voices as sources; with fewer, the busyVoices() check in the mixing benchmark would
    // fail.
    options.voices = 64;
    audio = &dl::AudioSystem::install(ctx, options);
    scene = std::make_unique<dl::Scene>("Bench", ctx);
    ctx.prepareScene(*scene);
    scene->start();
    const dl::AssetRef<dl::SoundClip> tone{"bench/tone", makeTone(channels)};
    for (int i = 0; i < 64; ++i) {
      auto& src = scene->create("Voice" + std::to_string(i)).add<dl::SoundSource>();
      src.clip = tone;
      src.loop = true;
      // Source 0 gets 0.8 and source 63 gets 1.2, with even steps of about 0.006 between.
      src.pitch = spreadPitch ? 0.8f + 0.4f * static_cast<float>(i) / 63.0f : 1.0f;
      // The 64 volumes add up to 1, so the mix stays near the level of a single tone.
      src.volume = 1.0f / 64;
      src.play();
    }
  }
  ~SixtyFourVoices() { scene.reset(); }
};

// state.range(0): 1 = pitches spread (resampling); state.range(1): channels of the clip.
void BM_Mix64VoicesForOneSecond(benchmark::State& state) {
  SixtyFourVoices setup(state.range(0) != 0, static_cast<int>(state.range(1)));
  // After SkipWithError the loop below runs no iterations, so no figure for a smaller mix is
  // reported.
  if (setup.audio->busyVoices() != 64) state.SkipWithError("not every voice started");
  for (auto _ : state) {
    auto out = setup.audio->render(48000);
    benchmark::DoNotOptimize(out.data());
  }
  // An iteration mixes one second of sound, so iterations per second is the speed against real
  // time: 5 ms each shows as 200.
  state.counters["times_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix64VoicesForOneSecond)
    ->ArgNames({"spreadPitch", "channels"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// The per-frame update with 64 playing sources following their settings.
void BM_UpdateWith64Voices(benchmark::State& state) {
  SixtyFourVoices setup(true, 1);
  for (auto _ : state) setup.audio->update();
}
BENCHMARK(BM_UpdateWith64Voices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
