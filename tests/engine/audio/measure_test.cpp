// The clip measurements against figures known from BS.1770 and simple signals: a full-scale
// 997 Hz sine measures -3.01 LUFS at any rate, silence is gated out, a sine sampled off
// its crests hides a true peak above its sample peak, and DC and the ends are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/clip_measure.h"

namespace {

std::vector<float> sine(double freq, double seconds, int rate, double amplitude, double phase = 0, double dc = 0) {
  std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(dc + amplitude * std::sin(2 * M_PI * freq * static_cast<double>(i) / rate + phase));
  return out;
}

TEST(ClipMeasure, FullScaleSineMeasuresAsTheStandardSaysAtEveryRate) {
  for (const int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    EXPECT_NEAR(dl::loudnessOf(sine(997, 3, rate, 1), 1, rate), -3.01, 0.05);
    EXPECT_NEAR(dl::loudnessOf(sine(997, 3, rate, 0.1), 1, rate), -23.01, 0.05);
    // Two channels of the same signal add their power: 3 dB louder.
    std::vector<float> stereo;
    for (float v : sine(997, 3, rate, 0.1)) stereo.insert(stereo.end(), {v, v});
    EXPECT_NEAR(dl::loudnessOf(stereo, 2, rate), -20.0, 0.05);
  }
}

TEST(ClipMeasure, SilenceAndQuietTailsAreGatedOut) {
  const int rate = 48000;
  std::vector<float> x = sine(997, 10, rate, 0.1);
  x.resize(x.size() * 2, 0.0f);  // 10 s of silence after the tone: gated out, bar the blocks astride the end
  EXPECT_NEAR(dl::loudnessOf(x, 1, rate), -23.01, 0.1);
  EXPECT_TRUE(std::isinf(dl::loudnessOf(std::vector<float>(rate, 0.0f), 1, rate)));
  // Shorter than one gating block: the whole sound is one block.
  EXPECT_NEAR(dl::loudnessOf(sine(997, 0.2, rate, 0.1), 1, rate), -23.01, 0.3);
}

TEST(ClipMeasure, TruePeakFindsTheCrestBetweenSamples) {
  const int rate = 48000;
  // A quarter of the rate, sampled 45 degrees off its crests: every sample is at 0.707.
  const dl::ClipMeasure m = dl::measureSound(sine(rate / 4.0, 0.5, rate, 1, M_PI / 4), 1, rate);
  EXPECT_NEAR(m.samplePeakDb, -3.01, 0.01);
  EXPECT_NEAR(m.truePeakDb, 0.0, 0.2);
  const dl::ClipMeasure low = dl::measureSound(sine(100, 0.5, rate, 0.5), 1, rate);
  EXPECT_NEAR(low.truePeakDb, low.samplePeakDb, 0.01) << "a slow wave peaks on its samples";
}

TEST(ClipMeasure, DcEndsAndSeamAreReported) {
  const int rate = 48000;
  std::vector<float> x = sine(100, 1, rate, 0.5, 0, 0.05);
  dl::ClipMeasure m = dl::measureSound(x, 1, rate);
  EXPECT_NEAR(m.dcOffset, 0.05, 1e-3);
  EXPECT_NEAR(m.startPeakDb, dl::decibelsOf(0.05 + 0.5 * std::sin(2 * M_PI * 100 * 3 / rate)), 0.1);
  EXPECT_NEAR(m.seconds, 1.0, 1e-9);

  // Faded in and out over 10 ms: both ends quiet; a whole number of cycles loops cleanly.
  x = sine(100, 1, rate, 0.5);
  for (int i = 0; i < 480; ++i) {
    x[static_cast<std::size_t>(i)] *= static_cast<float>(i) / 480;
    x[x.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / 480;
  }
  m = dl::measureSound(x, 1, rate);
  EXPECT_LT(m.startPeakDb, -30);
  EXPECT_LT(m.endPeakDb, -30);
  EXPECT_LT(m.seamJump, 0.01);
  EXPECT_NEAR(m.dcOffset, 0, 1e-4);
}

}  // namespace
