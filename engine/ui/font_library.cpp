/*
 * Finds font files, opens them with FreeType and turns glyphs into metrics and atlas pixels.
 * FontLibrary::face resolves a name with locate and opens the file with load; results are cached
 * by name and by file, so two names that lead to one file share a FontFace. A face has a single
 * current size in FreeType, so metrics and new glyphs go through setSize first. The library owns
 * the faces, and the pointers it hands out last as long as it does.
 */
#include "engine/ui/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace dl {

namespace {

FT_Face ft(void* face) { return static_cast<FT_Face>(face); }

bool looksLikeFile(std::string_view name) {
  // The endings are case-sensitive: "Title.TTF" without a slash is looked up as a family name.
  return name.find('/') != std::string_view::npos || name.ends_with(".ttf") || name.ends_with(".otf") ||
         name.ends_with(".otb") || name.ends_with(".pcf");
}

}  // namespace

FontFace::~FontFace() { FT_Done_Face(ft(face_)); }

void FontFace::setSize(int pixelSize) {
  if (pixelSize == currentSize_) return;
  currentSize_ = pixelSize;
  if (FT_IS_SCALABLE(ft(face_))) {
    FT_Set_Pixel_Sizes(ft(face_), 0, static_cast<FT_UInt>(pixelSize));
    return;
  }
  // A bitmap font (Terminus): the strike closest to the size asked for.
  FT_Face f = ft(face_);
  // The strict comparison keeps the earlier strike on a tie: with heights 12, 14 and 16 and 15
  // asked for, 14 is chosen.
  int best = 0;
  for (int i = 1; i < f->num_fixed_sizes; ++i)
    if (std::abs(f->available_sizes[i].height - pixelSize) < std::abs(f->available_sizes[best].height - pixelSize))
      best = i;
  if (f->num_fixed_sizes > 0) FT_Select_Size(f, best);
}

float FontFace::lineHeight(int pixelSize) {
  setSize(pixelSize);
  // FreeType gives these metrics in 26.6 fixed point, so 1216 means 19 pixels.
  return static_cast<float>(ft(face_)->size->metrics.height) / 64.0f;
}

float FontFace::ascender(int pixelSize) {
  setSize(pixelSize);
  return static_cast<float>(ft(face_)->size->metrics.ascender) / 64.0f;
}

const GlyphMetrics& FontFace::glyph(char32_t codePoint, int pixelSize) {
  auto key = std::make_pair(codePoint, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // The entry is made before loading, so a glyph that fails to load is remembered with zero
  // advance and not tried again. Map entries stay put on later inserts, so references returned
  // earlier remain valid.
  GlyphMetrics& g = glyphs_[key];
  setSize(pixelSize);
  FT_Face f = ft(face_);
  if (FT_Load_Char(f, codePoint, FT_LOAD_RENDER) != 0) return g;
  const FT_GlyphSlot slot = f->glyph;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  if (w == 0 || h == 0) return g;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w * h));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const std::uint8_t* src = bm.buffer + row * bm.pitch;
      std::uint8_t v = 0;
      // One bit per pixel, highest bit first: column 10 is in byte 1 under mask 0x20.
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
      else
        v = src[col];
      coverage[static_cast<std::size_t>(row * w + col)] = v;
    }
  // When the atlas refuses the glyph, `rendered` stays false but the advance is kept, so the text
  // after it does not shift.
  if (atlas_.add(w, h, coverage.data(), w, g.page, g.x, g.y)) {
    g.rendered = true;
    g.width = w;
    g.height = h;
  }
  return g;
}

FontLibrary& FontLibrary::global() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) log_.write("ui: FreeType could not start; text will not show");
  library_ = lib;
}

FontLibrary::~FontLibrary() {
  // Faces must be closed before FT_Done_FreeType, which destroys any still open; ~FontFace would
  // then close them a second time.
  byName_.clear();
  byFile_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string FontLibrary::locate(std::string_view name) const {
  if (looksLikeFile(name)) return std::string(name);
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(name).c_str()));
  if (!pattern) return found;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    // `file` points into `match`, so the path is copied out before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

FontFace* FontLibrary::load(const std::string& file) {
  auto it = byFile_.find(file);
  if (it != byFile_.end()) return it->second.get();
  if (!library_ || file.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &face) != 0) return nullptr;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // Plain new, because the constructor is private and make_unique cannot reach it.
  auto owned = std::unique_ptr<FontFace>(new FontFace(face, file, atlas_));
  FontFace* raw = owned.get();
  byFile_[file] = std::move(owned);
  return raw;
}

FontFace* FontLibrary::face(std::string_view name) {
  const std::string_view asked = name.empty() ? std::string_view(kFallbackFamily) : name;
  auto it = byName_.find(asked);
  if (it != byName_.end()) return it->second;
  FontFace* f = load(locate(asked));
  if (!f) {
    log_.write("ui: font \"" + std::string(asked) + "\" cannot be read; using " + kFallbackFamily);
    f = load(locate(kFallbackFamily));
  }
  // Stored under the name asked for even when the fallback was used, so a bad name is searched for
  // and logged once.
  byName_.emplace(std::string(asked), f);
  return f;
}

}  // namespace dl
