#include "engine/render/sprite.h"

namespace dl {

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<const Image> image, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->width = image->width;
  s->height = image->height;
  s->pixelsPerUnit = pixelsPerUnit;
  s->image = std::move(image);
  return s;
}

void Sprite::uvRect(float& u0, float& v0, float& u1, float& v1) const {
  const float iw = static_cast<float>(image ? image->width : 1), ih = static_cast<float>(image ? image->height : 1);
  u0 = static_cast<float>(x) / iw;
  u1 = static_cast<float>(x + width) / iw;
  // The image is uploaded top row first, so texture row 0 is the image's top row: the
  // region's bottom edge is its larger v.
  v0 = static_cast<float>(y + height) / ih;
  v1 = static_cast<float>(y) / ih;
}

}  // namespace dl
