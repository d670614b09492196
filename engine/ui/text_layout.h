// Lays out UTF-8 text in a rect: line breaks at "\n", optional word wrapping at the
// rect's width (a word wider than the rect breaks between characters), and one of nine
// alignments. Text is placed exactly as written: nothing is interpreted ("%cL" shows
// the three characters). Positions are in the rect's own frame (origin bottom-left,
// y up) in canvas units; glyphs are rasterised at `pixelsPerUnit` times the font size.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace dl {

class FontFace;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlign> {
  static std::vector<EnumEntry> entries() {
    return {{"TopLeft", 0}, {"Top", 1},        {"TopRight", 2}, {"Left", 3},       {"Center", 4},
            {"Right", 5},   {"BottomLeft", 6}, {"Bottom", 7},   {"BottomRight", 8}};
  }
};

struct TextStyle {
  float fontSize = 36;  // canvas units, the em size
  TextAlign align = TextAlign::TopLeft;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's line height
};

struct PlacedGlyph {
  Vec2 min, max;         // the quad, rect frame
  int page = 0;          // atlas page
  Vec2 uvMin, uvMax;     // in the page, v down from its top row
  std::size_t byte = 0;  // where its character starts in the text
};

struct TextLine {
  std::size_t begin = 0, end = 0;  // bytes, end excluding the break
  float x = 0;                     // left edge after alignment
  float baseline = 0;
  float width = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float lineHeight = 0;
  // Pen x of each character start (and of the end of the text), rect frame: for the caret.
  std::vector<std::pair<std::size_t, float>> penX;

  // Where a caret before byte `at` is drawn (its x and its line's baseline).
  Vec2 caretAt(std::size_t at) const;
};

// Decodes one UTF-8 code point at `i` and moves `i` past it; malformed bytes give
// U+FFFD and move one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i);

TextLayout layoutText(FontFace& font, std::string_view text, const TextStyle& style, Vec2 box, float pixelsPerUnit);

}  // namespace dl
