/*
 * Decodes a sound file into 16-bit interleaved samples and plugs that decoder into the asset
 * library. decodeSoundFile checks the header's figures before it allocates, then reads the file in
 * one go. Failures come back as a null clip with a reason, which the loader passes on unchanged.
 */
#include "engine/audio/sound_clip.h"

#include <sndfile.h>

#include "engine/core/asset.h"

namespace dl {

namespace {

// Lets the unique_ptr close the file on every return path, early refusals included.
struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

SoundClipResult decodeSoundFile(const std::string& file) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> handle(sf_open(file.c_str(), SFM_READ, &info));
  // With no handle to ask, libsndfile reports the error of the failed open when given null.
  if (!handle) return {nullptr, std::string("cannot read sound file (") + sf_strerror(nullptr) + ")"};
  if (info.channels < 1 || info.channels > 2)
    return {nullptr, std::to_string(info.channels) + " channels; only mono and stereo sounds play"};
  if (info.samplerate < 1000 || info.samplerate > 192000)
    return {nullptr, "sample rate " + std::to_string(info.samplerate) + " Hz is out of range"};
  if (info.frames <= 0) return {nullptr, "holds no sound"};
  // Tested before the resize below, since the header's frame count sets the allocation. At the
  // highest rate in stereo the limit still admits 192000 * 1200 * 2 = 460.8 million samples.
  if (static_cast<double>(info.frames) / info.samplerate > SoundClip::kMaxSeconds)
    return {nullptr,
            "longer than " + std::to_string(static_cast<int>(SoundClip::kMaxSeconds / 60)) + " minutes; refused"};

  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = info.samplerate;
  clip->channels = info.channels;
  // Compressed formats may report an estimate; keep what was really decoded.
  clip->samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  // This call counts in frames, not samples, so the buffer must hold frames times channels values.
  const sf_count_t got = sf_readf_short(handle.get(), clip->samples.data(), info.frames);
  if (got <= 0) return {nullptr, std::string("cannot decode sound data (") + sf_strerror(handle.get()) + ")"};
  clip->samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  return {std::move(clip), {}};
}

void registerSoundClipLoader(AssetLibrary& library) {
  library.registerLoader(SoundClip::kAssetKind, [](AssetLibrary&, const std::string& fullPath) {
    SoundClipResult r = decodeSoundFile(fullPath);
    return AssetLoadResult{std::move(r.clip), std::move(r.error)};
  });
}

}  // namespace dl
