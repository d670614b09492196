// SoundClip: a decoded sound file (WAV, OGG, FLAC through libsndfile), loaded once per
// file by the asset library and shared by every source that plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dl {

class AssetLibrary;

struct SoundClip {
  static constexpr const char* kAssetKind = "audio";
  // Longer files are refused: a broken header must not make us allocate gigabytes.
  static constexpr double kMaxSeconds = 20 * 60;

  int sampleRate = 0;
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved

  std::int64_t frames() const { return channels ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
  double seconds() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0; }
};

struct SoundClipResult {
  std::shared_ptr<const SoundClip> clip;
  std::string error;  // the reason when clip is null; the caller names the file
};

// Decodes a whole file. Mono and stereo files only; more channels are an error.
SoundClipResult decodeSoundFile(const std::string& file);

// Lets `library` load assets of kind "audio" (SoundClip).
void registerSoundClipLoader(AssetLibrary& library);

}  // namespace dl
