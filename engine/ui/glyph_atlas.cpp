/*
 * Packs glyph bitmaps left to right on shelves, filling the last page and opening a new one when
 * the next glyph no longer fits below.
 */
#include "engine/ui/glyph_atlas.h"

namespace dl {

void GlyphAtlas::newPage() {
  AtlasPage p;
  p.image = std::make_shared<Image>(Image::filled(kPageSize, kPageSize, 255, 255, 255, 0));
  pages_.push_back(std::move(p));
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

bool GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch, int& page, int& x, int& y) {
  if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
  if (pages_.empty()) newPage();
  // This comes before the height test, which needs the new shelfY_. At shelfX_ 1000 a glyph 30
  // wide would end at 1032, so it starts the next shelf.
  if (shelfX_ + width + 2 * kPadding > kPageSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + 2 * kPadding > kPageSize) newPage();
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  AtlasPage& p = pages_.back();
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) p.image->at(x + col, y + row)[3] = coverage[row * pitch + col];
  ++p.version;
  shelfX_ += width + 2 * kPadding;
  if (height + 2 * kPadding > shelfHeight_) shelfHeight_ = height + 2 * kPadding;
  return true;
}

}  // namespace dl
