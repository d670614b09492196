// Fonts for UI text: FreeType faces found by family name through fontconfig ("DejaVu
// Sans", "GNUTypewriter", "EB Garamond", "Terminus") or by file path, and their glyphs
// rasterised on first use into the shared glyph atlas.
//
// A name that fontconfig cannot place still gives its closest match (fontconfig always
// offers one); a file that FreeType cannot read is logged once and the fallback face
// (DejaVu Sans) is used, so bad level data shows text rather than nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/ui/glyph_atlas.h"

namespace dl {

struct GlyphMetrics {
  bool rendered = false;                              // has pixels in the atlas (a space has none)
  int page = 0, x = 0, y = 0, width = 0, height = 0;  // in the atlas
  int bearingX = 0, bearingY = 0;                     // pixels from the pen to the bitmap's left and top edge
  float advance = 0;                                  // pixels
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& file() const { return file_; }
  // Line metrics at a pixel size: distance between baselines, and above the baseline.
  float lineHeight(int pixelSize);
  float ascender(int pixelSize);
  // The glyph of a code point, rasterised on first use. Code points the face lacks give
  // its missing-glyph box.
  const GlyphMetrics& glyph(char32_t codePoint, int pixelSize);

 private:
  friend class FontLibrary;
  FontFace(void* face, std::string file, GlyphAtlas& atlas) : face_(face), file_(std::move(file)), atlas_(atlas) {}
  void setSize(int pixelSize);

  void* face_;  // FT_Face
  std::string file_;
  GlyphAtlas& atlas_;
  int currentSize_ = 0;
  std::map<std::pair<char32_t, int>, GlyphMetrics> glyphs_;
};

class FontLibrary {
 public:
  static constexpr const char* kFallbackFamily = "DejaVu Sans";

  static FontLibrary& global();
  ~FontLibrary();

  // The face for a family name or font file; never null while FreeType works.
  FontFace* face(std::string_view name);
  GlyphAtlas& atlas() { return atlas_; }
  // Where failures are reported (standard error unless a sink is set).
  Log& log() { return log_; }

 private:
  FontLibrary();
  std::string locate(std::string_view name) const;
  FontFace* load(const std::string& file);

  void* library_ = nullptr;  // FT_Library
  GlyphAtlas atlas_;
  std::map<std::string, FontFace*, std::less<>> byName_;
  std::map<std::string, std::unique_ptr<FontFace>> byFile_;
  Log log_;
};

}  // namespace dl
