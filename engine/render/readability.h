// How well one object stands out in a finished frame: the brightness of its own pixels
// against a ring of pixels around it, and the brightness of the whole frame. The object's
// pixels come from a mask render (white where it drew, black elsewhere) of the same view.
// Brightness is the luma of the frame's 8-bit values (Rec. 709 weights on the encoded
// colour, 0..255): close to what the eye sees on a screen.
#pragma once

#include "engine/render/image.h"

namespace dl {

struct Readability {
  float objectLuma = 0;  // mean over the mask's pixels
  float ringLuma = 0;    // mean over the pixels within the ring width outside the mask
  float frameLuma = 0;   // mean over the whole frame
  int objectPixels = 0;
  int ringPixels = 0;
  // |object - ring|: the silhouette's contrast, in luma levels.
  float contrast() const { return objectLuma > ringLuma ? objectLuma - ringLuma : ringLuma - objectLuma; }
};

// The luma of one RGBA8 pixel, 0..255.
float lumaOf(const std::uint8_t* rgba);

// `frame` and `mask` must be the same size (else all figures are 0). A mask pixel counts
// as the object's when its red value is at least 128. The ring is every pixel outside the
// mask whose square neighbourhood of half-width `ringWidth` holds a mask pixel.
Readability measureReadability(const Image& frame, const Image& mask, int ringWidth);

}  // namespace dl
