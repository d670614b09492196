// The cost of mixing: 64 voices at once, one second of 48 kHz stereo on the loopback device.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/scene.h"

namespace {

std::shared_ptr<const dl::SoundClip> makeTone(int channels) {
  auto clip = std::make_shared<dl::SoundClip>();
  clip->sampleRate = 48000;
  clip->channels = channels;
  clip->samples.resize(static_cast<std::size_t>(48000 * channels));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i / channels) * 0.0577));
  return clip;
}

// state.range(0): 1 = every voice at pitch 1; 0 = pitches spread over 0.8..1.2 (resampled).
// state.range(1): channels of the clip.
void BM_Mix64VoicesForOneSecond(benchmark::State& state) {
  dl::EngineContext ctx;
  ctx.log.setSink([](std::string_view) {});
  dl::AudioSystemOptions options;
  options.device.kind = dl::AudioDeviceKind::Loopback;
  options.voices = 64;
  dl::AudioSystem& audio = dl::AudioSystem::install(ctx, options);
  dl::Scene scene("Bench", ctx);
  ctx.prepareScene(scene);
  scene.start();
  const dl::AssetRef<dl::SoundClip> tone{"bench/tone", makeTone(static_cast<int>(state.range(1)))};
  for (int i = 0; i < 64; ++i) {
    auto& src = scene.create("Voice" + std::to_string(i)).add<dl::SoundSource>();
    src.clip = tone;
    src.loop = true;
    src.pitch = state.range(0) ? 1.0f : 0.8f + 0.4f * static_cast<float>(i) / 63.0f;
    src.volume = 1.0f / 64;
    src.play();
  }
  if (audio.busyVoices() != 64) state.SkipWithError("not every voice started");
  for (auto _ : state) {
    auto out = audio.render(48000);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["times_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix64VoicesForOneSecond)
    ->ArgNames({"pitch1", "channels"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
