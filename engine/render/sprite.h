// Sprite asset: a region of an image with a size in world units (pixels per unit) and a
// pivot. Several sprites may share one image; the GL side uploads each image once, lazily,
// so runs without a renderer never touch GL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace dl {

struct Sprite {
  static constexpr const char* kAssetKind = "sprite";

  std::shared_ptr<const Image> image;
  // Region in image pixels, origin at the image's top-left corner.
  int x = 0, y = 0, width = 0, height = 0;
  float pixelsPerUnit = 100;
  // Point of the region that sits on the object's position, 0..1 from the bottom-left.
  Vec2 pivot{0.5f, 0.5f};

  // A sprite covering the whole image.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<const Image> image, float pixelsPerUnit = 100);
  Vec2 worldSize() const {
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  }
  // Texture coordinates of the region (u0, v0 at the bottom-left, GL's orientation of
  // an image uploaded top row first: v grows downwards in the image).
  void uvRect(float& u0, float& v0, float& u1, float& v1) const;
};

}  // namespace dl
