// FlashCounter: how many opposing luminance changes a run of frames holds in its busiest
// second, per quarter-size window, and which swings are not flashes.
#include "engine/render/flash_count.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace dl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

Image grey(std::uint8_t level) { return Image::filled(64, 36, level, level, level); }

// Black with the top-left quarter of the screen at `level`.
Image cornerLit(std::uint8_t level) {
  Image image = grey(0);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 32; ++x) std::fill(image.at(x, y), image.at(x, y) + 3, level);
  return image;
}

const FlashWindowReport& window(const FlashReport& r, const std::string& name) {
  for (const FlashWindowReport& w : r.windows)
    if (w.name == name) return w;
  throw std::runtime_error("no window " + name);
}

TEST(FlashCount, RelativeLuminanceIsLinearisedAndWeighted) {
  EXPECT_FLOAT_EQ(relativeLuminance(0, 0, 0), 0);
  EXPECT_FLOAT_EQ(relativeLuminance(255, 255, 255), 1);
  EXPECT_NEAR(relativeLuminance(128, 128, 128), 0.2159f, 0.001f);  // mid-grey is far below half
  EXPECT_GT(relativeLuminance(0, 255, 0), relativeLuminance(255, 0, 0));
}

TEST(FlashCount, AlternationsAreCountedInTheirBusiestSecond) {
  struct Case {
    const char* what;
    int framesPerHalf;  // frames dark, then as many bright, over and over
    std::uint8_t dark, bright;
    double flashesPerSecond;
  };
  for (const Case& c :
       {Case{"5 Hz black and white", 6, 0, 255, 5}, Case{"2 Hz black and white", 15, 0, 255, 2},
        Case{"steady", 600, 40, 40, 0}, Case{"a shallow flicker (under a tenth of white)", 6, 40, 70, 0},
        Case{"swings among bright frames", 6, 240, 255, 0}}) {
    SCOPED_TRACE(c.what);
    FlashCounter counter;
    for (int f = 0; f < 240; ++f) counter.addFrame(f * kFrame, grey((f / c.framesPerHalf) % 2 ? c.bright : c.dark));
    const FlashReport r = counter.report();
    EXPECT_EQ(r.frames, 240);
    EXPECT_DOUBLE_EQ(r.worstFlashesPerSecond(), c.flashesPerSecond);
  }
}

TEST(FlashCount, ASlowCoverAndUncoverIsOneFlashAndAFadeIsNone) {
  // Black to white over 0.5 s and back over 1 s, like a flash that covers the screen.
  FlashCounter flash;
  for (int f = 0; f <= 90; ++f) {
    const double t = f * kFrame;
    const double level = t < 0.5 ? t / 0.5 : 1 - (t - 0.5) / 1.0;
    flash.addFrame(t, grey(static_cast<std::uint8_t>(255 * level)));
  }
  EXPECT_DOUBLE_EQ(flash.report().worstFlashesPerSecond(), 1);
  ASSERT_EQ(window(flash.report(), "middle").changes.size(), 2u);
  EXPECT_TRUE(window(flash.report(), "middle").changes[0].brighter);

  FlashCounter fade;  // one way only: a single change, half a flash
  for (int f = 0; f <= 60; ++f) fade.addFrame(f * kFrame, grey(static_cast<std::uint8_t>(255 - 4 * f)));
  EXPECT_EQ(window(fade.report(), "middle").changes.size(), 1u);
  EXPECT_DOUBLE_EQ(fade.report().worstFlashesPerSecond(), 0.5);
}

TEST(FlashCount, AFlashInOneQuarterIsSeenThereAndNotAcrossTheScreen) {
  FlashCounter counter;
  for (int f = 0; f < 120; ++f) counter.addFrame(f * kFrame, cornerLit((f / 6) % 2 ? 255 : 0));
  const FlashReport r = counter.report();
  EXPECT_DOUBLE_EQ(window(r, "top left").flashesPerSecond(), 5);
  EXPECT_DOUBLE_EQ(window(r, "bottom right").flashesPerSecond(), 0);
  EXPECT_EQ(r.worstWindow()->name, "top left");
}

}  // namespace
}  // namespace dl
