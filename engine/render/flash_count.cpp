#include "engine/render/flash_count.h"

#include <algorithm>
#include <cmath>

namespace dl {

namespace {

const char* const kWindowNames[FlashCounter::kWindows] = {"top left",    "top middle",    "top right",
                                                          "middle left", "middle",        "middle right",
                                                          "bottom left", "bottom middle", "bottom right"};

// sRGB to linear for all 256 levels, made once.
const std::array<float, 256>& linearLevels() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.0f;
      t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return t;
  }();
  return table;
}

// The most changes that fall within `seconds` of one another, and when the first of them was.
void busiestWindow(const std::vector<LuminanceChange>& changes, double seconds, int& most, double& start) {
  most = 0;
  start = 0;
  std::size_t first = 0;
  for (std::size_t last = 0; last < changes.size(); ++last) {
    // Frame times are sums of a rounded frame length: a change exactly a window later
    // belongs to the next window whatever the last bit says.
    while (changes[last].time - changes[first].time >= seconds - 1e-9) ++first;
    const int n = static_cast<int>(last - first + 1);
    if (n > most) {
      most = n;
      start = changes[first].time;
    }
  }
}

}  // namespace

float relativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const auto& lin = linearLevels();
  return 0.2126f * lin[r] + 0.7152f * lin[g] + 0.0722f * lin[b];
}

FlashCounter::FlashCounter(FlashCountOptions options) : options_(options) {}

std::array<float, FlashCounter::kWindows> FlashCounter::windowMeans(const Image& image) {
  std::array<float, kWindows> means{};
  if (image.width < 4 || image.height < 4) return means;
  // Sums over a 4 x 4 grid of cells; each window is 2 x 2 cells.
  std::array<double, 16> cells{};
  std::array<int, 16> counts{};
  const auto& lin = linearLevels();
  for (int y = 0; y < image.height; ++y) {
    const int row = std::min(3, y * 4 / image.height);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      const int cell = row * 4 + std::min(3, x * 4 / image.width);
      cells[static_cast<std::size_t>(cell)] += 0.2126 * lin[p[0]] + 0.7152 * lin[p[1]] + 0.0722 * lin[p[2]];
      ++counts[static_cast<std::size_t>(cell)];
    }
  }
  for (int wy = 0; wy < 3; ++wy)
    for (int wx = 0; wx < 3; ++wx) {
      double sum = 0;
      int n = 0;
      for (int cy = wy; cy < wy + 2; ++cy)
        for (int cx = wx; cx < wx + 2; ++cx) {
          sum += cells[static_cast<std::size_t>(cy * 4 + cx)];
          n += counts[static_cast<std::size_t>(cy * 4 + cx)];
        }
      means[static_cast<std::size_t>(wy * 3 + wx)] = n > 0 ? static_cast<float>(sum / n) : 0.0f;
    }
  return means;
}

void FlashCounter::addFrame(double time, const Image& image) {
  const std::array<float, kWindows> means = windowMeans(image);
  if (frames_ == 0) firstTime_ = time;
  lastTime_ = time;
  for (int i = 0; i < kWindows; ++i) {
    Follower& f = followers_[static_cast<std::size_t>(i)];
    const float v = means[static_cast<std::size_t>(i)];
    if (frames_ == 0) f.low = f.high = v;
    f.darkest = std::min(f.darkest, v);
    f.brightest = std::max(f.brightest, v);
    follow(f, time, v);
  }
  ++frames_;
}

// A change is counted once the luminance has moved `threshold` away from the last
// extreme and the darker end of the swing lies below `darkLimit`. A swing that starts
// among bright frames is counted when it goes on below the limit, and not at all if it
// turns back first (a swing among bright frames is not a flash).
void FlashCounter::follow(Follower& f, double time, float v) const {
  const float thr = options_.threshold;
  auto turn = [&](float from, bool brighter) {
    f.trend = brighter ? 1 : -1;
    f.from = from;
    f.peak = v;
    f.pending = true;
  };
  if (f.trend == 0) {
    if (v - f.low >= thr)
      turn(f.low, true);
    else if (f.high - v >= thr)
      turn(f.high, false);
    else {
      f.low = std::min(f.low, v);
      f.high = std::max(f.high, v);
    }
  } else if (f.trend > 0) {
    if (v > f.peak)
      f.peak = v;
    else if (f.peak - v >= thr)
      turn(f.peak, false);
  } else {
    if (v < f.peak)
      f.peak = v;
    else if (v - f.peak >= thr)
      turn(f.peak, true);
  }
  if (f.pending && std::min(f.from, f.peak) < options_.darkLimit) {
    f.changes.push_back({time, f.trend > 0});
    f.pending = false;
  }
}

FlashReport FlashCounter::report() const {
  FlashReport r;
  r.frames = frames_;
  r.firstTime = firstTime_;
  r.lastTime = lastTime_;
  for (int i = 0; i < kWindows; ++i) {
    const Follower& f = followers_[static_cast<std::size_t>(i)];
    FlashWindowReport w;
    w.name = kWindowNames[i];
    w.changes = f.changes;
    w.darkest = frames_ > 0 ? f.darkest : 0;
    w.brightest = f.brightest;
    busiestWindow(w.changes, options_.windowSeconds, w.mostChangesInAWindow, w.worstWindowStart);
    r.windows.push_back(std::move(w));
  }
  return r;
}

const FlashWindowReport* FlashReport::worstWindow() const {
  const FlashWindowReport* worst = nullptr;
  for (const FlashWindowReport& w : windows)
    if (!worst || w.mostChangesInAWindow > worst->mostChangesInAWindow) worst = &w;
  return worst;
}

double FlashReport::worstFlashesPerSecond() const {
  const FlashWindowReport* w = worstWindow();
  return w ? w->flashesPerSecond() : 0;
}

}  // namespace dl
