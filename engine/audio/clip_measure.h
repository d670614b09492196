// Measures a sound the way our mix is judged: loudness by ITU-R BS.1770 (K-weighted and
// gated, in LUFS), true peak (4x oversampled, dBTP), DC offset and how loud its first and
// last milliseconds are. Used by the clip checker and the mix tests.
#pragma once

#include <cstdint>
#include <vector>

namespace dl {

struct ClipMeasure {
  // Integrated loudness in LUFS; minus infinity for silence. A sound shorter than one
  // 400 ms gating block is measured as a single block of its own length.
  double loudness = 0;
  double truePeakDb = 0;    // dBTP
  double samplePeakDb = 0;  // dBFS
  double dcOffset = 0;      // mean sample value, the worst channel, full scale 1
  double startPeakDb = 0;   // peak over the first tenth of a millisecond, dBFS
  double endPeakDb = 0;     // peak over the last millisecond
  double seamJump = 0;      // |last sample - first sample|: a click when the sound loops
  double seconds = 0;
};

// `samples` interleaved, full scale 1.
ClipMeasure measureSound(const std::vector<float>& samples, int channels, int sampleRate);

// Integrated loudness only (LUFS), for a mix rendered in a test.
double loudnessOf(const std::vector<float>& samples, int channels, int sampleRate);

// 20 log10 |x|, with a floor of -200 for silence.
double decibelsOf(double amplitude);

}  // namespace dl
