/*
 * Turns an interleaved float buffer into a few figures. measureSound walks each channel once for
 * peaks, mean and seam, and passes the buffer to loudnessOf and truePeakOf for the costlier ones.
 * loudnessOf runs each channel through two Biquads in series, adds the squares into one power
 * value per frame, averages these over overlapping blocks and gates the blocks twice. Nothing is
 * kept between calls, since filter state lives in local Biquads.
 */
#include "engine/audio/clip_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dl {

namespace {

// A second-order recursive filter: x1 and x2 hold the last two inputs, y1 and y2 the last two
// outputs. The default coefficients pass the input through unchanged. State carries over from one
// step to the next, so an instance serves one channel and must be fed its samples in order.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first; the other order would overwrite x1 before it was saved.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of BS.1770's K-weighting, derived for any sample rate from the
// analogue prototypes (at 48 kHz they give the standard's published coefficients).
Biquad headShelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  // The tangent is the bilinear transform's prewarping, which keeps the corner at f0 whatever the
  // rate. At 48 kHz k is about 0.11.
  const double k = std::tan(M_PI * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

Biquad lowCut(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(M_PI * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  Biquad f;
  // These three sum to zero, so a constant input settles to silence and a DC offset adds nothing
  // lasting to the loudness.
  f.b0 = 1;
  f.b1 = -2;
  f.b2 = 1;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

double loudnessOfPower(double meanSquare) {
  // A mean square of 1 gives -0.691 and 0.01 gives -20.691; zero is caught before the logarithm.
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

// 4x oversampling by a windowed sinc, 12 taps either side of each phase: enough to find
// inter-sample peaks within a few hundredths of a dB.
double truePeakOf(const std::vector<float>& s, int channels, std::int64_t frames) {
  constexpr int kFactor = 4, kHalf = 12;
  double coeffs[kFactor][2 * kHalf];
  for (int p = 0; p < kFactor; ++p)
    for (int t = 0; t < 2 * kHalf; ++t) {
      // Phase p estimates the signal p/4 of a frame after frame i. For p = 1, t = 11 is frame i
      // itself at x = -0.25, and t = 12 is the next frame at x = 0.75.
      const double x = (t - kHalf + 1) - static_cast<double>(p) / kFactor;  // distance to the tap
      const double sinc = x == 0 ? 1 : std::sin(M_PI * x) / (M_PI * x);
      // The window would reach zero at |x| = 13, just past the farthest tap (x = 12), so every tap
      // still counts.
      const double w = 0.5 + 0.5 * std::cos(M_PI * x / (kHalf + 1));
      coeffs[p][t] = sinc * w;
    }
  double peak = 0;
  for (int c = 0; c < channels; ++c)
    for (std::int64_t i = 0; i < frames; ++i) {
      peak = std::max(peak, std::fabs(static_cast<double>(s[static_cast<std::size_t>(i * channels + c)])));
      // Phase 0 falls on the samples themselves, which the line above has already covered.
      for (int p = 1; p < kFactor; ++p) {
        double v = 0;
        for (int t = 0; t < 2 * kHalf; ++t) {
          const std::int64_t j = i + t - kHalf + 1;
          // Frames beyond either end count as silence, so the edges are interpolated against
          // zeros.
          if (j >= 0 && j < frames) v += coeffs[p][t] * s[static_cast<std::size_t>(j * channels + c)];
        }
        peak = std::max(peak, std::fabs(v));
      }
    }
  return peak;
}

}  // namespace

// The floor joins on without a step, because 20 log10(1e-10) is exactly -200.
double decibelsOf(double amplitude) { return amplitude > 1e-10 ? 20 * std::log10(std::fabs(amplitude)) : -200; }

double loudnessOf(const std::vector<float>& samples, int channels, int rate) {
  if (channels <= 0 || rate <= 0) return -std::numeric_limits<double>::infinity();
  // The division drops a trailing incomplete frame, which keeps the indexing below in bounds.
  const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
  // Per frame, the sum over channels of the K-weighted square (every channel weighs 1:
  // we have no surround channels).
  std::vector<double> power(static_cast<std::size_t>(frames), 0.0);
  for (int c = 0; c < channels; ++c) {
    // Both filters start afresh for each channel, or the end of one would ring into the start of
    // the next.
    Biquad shelf = headShelf(rate), cut = lowCut(rate);
    for (std::int64_t i = 0; i < frames; ++i) {
      const double y = cut.step(shelf.step(samples[static_cast<std::size_t>(i * channels + c)]));
      power[static_cast<std::size_t>(i)] += y * y;
    }
  }
  // At 48 kHz a block is 19200 frames and a hop 4800, so neighbouring blocks share three quarters
  // of their frames.
  const std::int64_t block = std::llround(0.4 * rate), hop = std::llround(0.1 * rate);
  std::vector<double> blocks;
  // Must come before the short-sound branch, which divides by frames.
  if (frames == 0) return -std::numeric_limits<double>::infinity();
  if (frames < block) {
    double sum = 0;
    for (double p : power) sum += p;
    blocks.push_back(sum / static_cast<double>(frames));
  } else {
    // prefix[i] is the sum of the first i powers, so each block's sum is one subtraction instead
    // of a loop over its frames. Only whole blocks are taken; leftover frames after the last one
    // are not measured.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    for (std::int64_t start = 0; start + block <= frames; start += hop)
      blocks.push_back((prefix[static_cast<std::size_t>(start + block)] - prefix[static_cast<std::size_t>(start)]) /
                       static_cast<double>(block));
  }
  // Averages the power, not the decibels, of the blocks strictly louder than the gate. Zero means
  // that no block passed.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (loudnessOfPower(z) > gate) {
        sum += z;
        ++n;
      }
    return n ? sum / n : 0.0;
  };
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return -std::numeric_limits<double>::infinity();
  // The second gate lies 10 below the loudness the first pass found: a mean power of 0.01 reads
  // -20.691 and sets the gate at -30.691.
  const double relative = gatedMean(loudnessOfPower(absolute) - 10);
  return loudnessOfPower(relative > 0 ? relative : absolute);
}

ClipMeasure measureSound(const std::vector<float>& s, int channels, int rate) {
  ClipMeasure m;
  // Bad arguments leave every field at its default of 0, whereas an empty buffer gives minus
  // infinity loudness and peaks of -200.
  if (channels <= 0 || rate <= 0) return m;
  const std::int64_t frames = static_cast<std::int64_t>(s.size()) / channels;
  m.seconds = static_cast<double>(frames) / rate;
  m.loudness = loudnessOf(s, channels, rate);
  m.truePeakDb = decibelsOf(truePeakOf(s, channels, frames));
  // The start is judged over its first tenth of a millisecond (a fast attack is fine as
  // long as it rises from silence), the end over its last millisecond.
  const std::int64_t startEdge = std::max<std::int64_t>(1, rate / 10000);
  // At 48 kHz the start edge is 4 frames and the end edge 48. The minimum of 1 keeps a frame in
  // each at low rates.
  const std::int64_t edge = std::max<std::int64_t>(1, rate / 1000);
  double peak = 0, start = 0, end = 0, seam = 0;
  for (int c = 0; c < channels; ++c) {
    double sum = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
      const double v = s[static_cast<std::size_t>(i * channels + c)];
      sum += v;
      peak = std::max(peak, std::fabs(v));
      if (i < startEdge) start = std::max(start, std::fabs(v));
      // In a clip shorter than the edge the bound is negative, so every frame counts as its end.
      if (i >= frames - edge) end = std::max(end, std::fabs(v));
    }
    if (frames > 0) {
      const double mean = sum / static_cast<double>(frames);
      // Compares magnitudes but keeps the sign: means of 0.01 and -0.03 give -0.03.
      if (std::fabs(mean) > std::fabs(m.dcOffset)) m.dcOffset = mean;
      seam = std::max(seam, std::fabs(static_cast<double>(s[static_cast<std::size_t>((frames - 1) * channels + c)]) -
                                      s[static_cast<std::size_t>(c)]));
    }
  }
  m.samplePeakDb = decibelsOf(peak);
  m.startPeakDb = decibelsOf(start);
  m.endPeakDb = decibelsOf(end);
  m.seamJump = seam;
  return m;
}

}  // namespace dl
