// Flash counting over rendered frames, the way photosensitivity guidelines count a flash:
// a pair of opposing changes in relative luminance, each of at least `threshold` (a share
// of the brightest a frame can be, white = 1; 0.1 by default), where the darker end of
// the change lies below `darkLimit` (0.8). A flash hurts when it covers a large part of
// the view, so the luminance followed is the mean over a region a quarter of the screen
// in size: the nine half-width, half-height windows of a 3 x 3 grid (offsets 0, 1/4 and
// 1/2 of the width and of the height), which covers the four quadrants, the middle and
// the four half-way windows between them. A flash that fills about a quarter of the
// screen anywhere shows in the window nearest it.
//
// Frames go in one by one with their time (nothing but the nine means is kept), so a
// long capture costs little memory. The report gives, for each window, every change
// found and the most changes within any `windowSeconds` (1 s); flashes per second are
// half that count.
//
//   dl::FlashCounter counter;
//   for (each frame) counter.addFrame(seconds, image);
//   dl::FlashReport r = counter.report();
//   if (r.worstFlashesPerSecond() > 3) ...
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace dl {

struct FlashCountOptions {
  float threshold = 0.1f;
  float darkLimit = 0.8f;
  double windowSeconds = 1.0;
};

// One counted change of a window's luminance: when it passed the threshold, and whether
// it went brighter.
struct LuminanceChange {
  double time = 0;
  bool brighter = false;
};

struct FlashWindowReport {
  std::string name;  // "top left", "middle", "bottom right"...
  std::vector<LuminanceChange> changes;
  int mostChangesInAWindow = 0;
  double worstWindowStart = 0;       // time of the first change of that busiest window
  float darkest = 1, brightest = 0;  // the window's mean luminance, over all frames

  double flashesPerSecond() const { return mostChangesInAWindow / 2.0; }
};

struct FlashReport {
  int frames = 0;
  double firstTime = 0, lastTime = 0;
  std::vector<FlashWindowReport> windows;

  // The busiest window's flashes per second, and which one it is.
  double worstFlashesPerSecond() const;
  const FlashWindowReport* worstWindow() const;
};

// The relative luminance of an 8-bit sRGB colour (linearised, Rec. 709 weights), 0 to 1.
float relativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);

class FlashCounter {
 public:
  static constexpr int kWindows = 9;

  explicit FlashCounter(FlashCountOptions options = {});

  // Frames must come in time order; every frame should have the same size.
  void addFrame(double time, const Image& image);
  FlashReport report() const;

  // The mean luminance of each window of one image, in the order of the report.
  static std::array<float, kWindows> windowMeans(const Image& image);

 private:
  // Follows one window's luminance: the last confirmed extreme and the running one.
  struct Follower {
    int trend = 0;            // 0 before the first change, +1 rising, -1 falling
    float low = 0, high = 0;  // before the first change: the range seen so far
    float peak = 0;           // the extreme of the current trend
    float from = 0;           // where the current trend began
    bool pending = false;     // the current trend is not counted yet
    std::vector<LuminanceChange> changes;
    float darkest = 1, brightest = 0;
  };
  void follow(Follower& f, double time, float value) const;

  FlashCountOptions options_;
  std::array<Follower, kWindows> followers_{};
  int frames_ = 0;
  double firstTime_ = 0, lastTime_ = 0;
};

}  // namespace dl
