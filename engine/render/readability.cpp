/*
 * Measures an object's contrast with its surroundings from a frame and a mask of the same size.
 * The mask becomes one flag per pixel, the flags are widened into a square neighbourhood, and one
 * pass over the frame then sorts each pixel's luma into object, ring or neither, while also
 * summing the whole frame.
 */
#include "engine/render/readability.h"

#include <algorithm>
#include <vector>

namespace dl {

namespace {

// 1 where the mask has the object.
std::vector<int> maskBits(const Image& mask) {
  std::vector<int> bits(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) bits[static_cast<std::size_t>(y) * mask.width + x] = mask.at(x, y)[0] >= 128;
  return bits;
}

// For each pixel, whether a set pixel lies within `r` along one axis: a sliding count.
std::vector<int> spread(const std::vector<int>& bits, int width, int height, int r, bool alongX) {
  std::vector<int> out(bits.size(), 0);
  const int lines = alongX ? height : width, length = alongX ? width : height;
  auto index = [&](int line, int i) {
    return alongX ? static_cast<std::size_t>(line) * width + i : static_cast<std::size_t>(i) * width + line;
  };
  // `count` holds the number of set pixels in i - r .. i + r, cut at the line's ends, so the cost
  // does not grow with r. With r = 1 and only pixel 2 of 5 set, pixels 1, 2 and 3 come out as 1.
  for (int line = 0; line < lines; ++line) {
    int count = 0;
    // Seeds the window with the first r pixels; the loop below adds pixel i + r before it writes
    // pixel i.
    for (int i = 0; i < std::min(r, length); ++i) count += bits[index(line, i)];
    for (int i = 0; i < length; ++i) {
      if (i + r < length) count += bits[index(line, i + r)];
      if (i - r - 1 >= 0) count -= bits[index(line, i - r - 1)];
      out[index(line, i)] = count > 0;
    }
  }
  return out;
}

}  // namespace

float lumaOf(const std::uint8_t* rgba) { return 0.2126f * rgba[0] + 0.7152f * rgba[1] + 0.0722f * rgba[2]; }

Readability measureReadability(const Image& frame, const Image& mask, int ringWidth) {
  Readability r;
  if (frame.width != mask.width || frame.height != mask.height || frame.width <= 0 || frame.height <= 0) return r;
  const int w = frame.width, h = frame.height;
  const std::vector<int> object = maskBits(mask);
  // Spreading along x and then spreading that result along y covers the full square, corners
  // included. A negative ring width counts as 0, which leaves the ring empty.
  const std::vector<int> near =
      spread(spread(object, w, h, std::max(ringWidth, 0), true), w, h, std::max(ringWidth, 0), false);
  // Doubles, because a float sum over millions of pixels would lose the small terms.
  double objectSum = 0, ringSum = 0, frameSum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      const float l = lumaOf(frame.at(x, y));
      frameSum += l;
      // Object pixels are also set in `near`, so they must be tested first to stay out of the
      // ring.
      if (object[i]) {
        objectSum += l;
        ++r.objectPixels;
      } else if (near[i]) {
        ringSum += l;
        ++r.ringPixels;
      }
    }
  r.frameLuma = static_cast<float>(frameSum / (static_cast<double>(w) * h));
  // An empty mask or ring keeps its mean at 0 instead of dividing by zero.
  if (r.objectPixels) r.objectLuma = static_cast<float>(objectSum / r.objectPixels);
  if (r.ringPixels) r.ringLuma = static_cast<float>(ringSum / r.ringPixels);
  return r;
}

}  // namespace dl
