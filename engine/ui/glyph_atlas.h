// GlyphAtlas: rasterised glyphs packed into 1024x1024 pages, white with the coverage in
// alpha, so the UI draws text with the same tinted-texture path as images. Pages grow
// as text needs new glyphs; each page counts its changes so the GL side re-uploads it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/image.h"

namespace dl {

struct AtlasPage {
  std::shared_ptr<Image> image;
  std::uint64_t version = 0;  // bumped on every glyph written
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kPadding = 1;

  // Copies a glyph's coverage (w x h bytes, rows top first) in; gives its page and
  // top-left corner. A glyph larger than a page is refused (false).
  bool add(int width, int height, const std::uint8_t* coverage, int pitch, int& page, int& x, int& y);
  const std::vector<AtlasPage>& pages() const { return pages_; }

 private:
  void newPage();
  std::vector<AtlasPage> pages_;
  // Shelf packing on the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace dl
