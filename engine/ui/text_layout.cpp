/*
 * Turns UTF-8 text into placed glyph quads, lines and pen positions in canvas units, with y upward
 * from the bottom of the box. layoutText decodes and measures the characters, breaks them into
 * ranges, then aligns each range and places its glyphs. Byte offsets into the text are carried all
 * the way through, so glyphs, lines and pen positions can be traced back to it.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"

namespace dl {

// `i` must be inside `s`. Each call moves it on by at least one byte, so a loop over the text ends
// even on malformed input.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // A sequence cut off by the end of the text uses up just its first byte, as does one with a bad
  // continuation byte below; decoding resumes at the next byte.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char n = byte(i + static_cast<std::size_t>(k));
    if ((n & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

Vec2 TextLayout::caretAt(std::size_t at) const {
  float x = 0;
  for (const auto& [byte, px] : penX) {
    x = px;
    if (byte >= at) break;
  }
  float baseline = lines.empty() ? 0 : lines.front().baseline;
  // Lines are in text order, so the last one that begins at or before `at` wins.
  for (const TextLine& l : lines)
    if (at >= l.begin) baseline = l.baseline;
  return {x, baseline};
}

namespace {

struct Char {
  std::size_t byte;
  char32_t cp;
  float advance;  // canvas units
};

}  // namespace

TextLayout layoutText(FontFace& font, std::string_view text, const TextStyle& style, Vec2 box, float pixelsPerUnit) {
  TextLayout out;
  // Glyphs are rasterised at whole pixel sizes, and `unit` scales them back to the exact size:
  // 12.3 units at 2 pixels per unit gives 25 pixels and a unit of 0.492. The minimum of 1 keeps
  // the division below valid.
  const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)));
  const float unit = style.fontSize / static_cast<float>(px);  // canvas units per raster pixel
  out.lineHeight = font.lineHeight(px) * unit * style.lineSpacing;
  const float ascent = font.ascender(px) * unit;

  std::vector<Char> chars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = nextCodePoint(text, i);
    const float adv = cp == U'\n' ? 0 : font.glyph(cp, px).advance * unit;
    chars.push_back({at, cp, adv});
  }

  // Break into lines: [first, last) ranges of chars.
  struct Range {
    std::size_t first, last;
    bool wrapped;  // ended by wrapping rather than by "\n" or the end
  };
  std::vector<Range> ranges;
  std::size_t start = 0;
  // Empty text still gives one empty line, and a final "\n" gives an empty line after it.
  while (start <= chars.size()) {
    float width = 0;
    std::size_t i = start, lastSpace = SIZE_MAX;
    bool hardBreak = false;
    for (; i < chars.size(); ++i) {
      if (chars[i].cp == U'\n') {
        hardBreak = true;
        break;
      }
      // `i > start` puts at least one character on a line, so a very narrow box cannot stall the
      // loop. Spaces may run past the edge. With advances of 10 and a box 50 wide, "abc def"
      // overflows at "e" and breaks at the space, giving "abc" and "def".
      if (style.wrap && i > start && width + chars[i].advance > box.x + 1e-3f && chars[i].cp != U' ') break;
      if (chars[i].cp == U' ') lastSpace = i;
      width += chars[i].advance;
    }
    if (i >= chars.size() || hardBreak) {
      ranges.push_back({start, i, false});
      if (i >= chars.size()) break;
      start = i + 1;  // past the "\n"
      if (start == chars.size()) {
        ranges.push_back({start, start, false});
        break;
      }
      continue;
    }
    // Wrapped: at the last space if there is one on the line, else between characters.
    if (lastSpace != SIZE_MAX) {
      ranges.push_back({start, lastSpace, true});
      start = lastSpace + 1;
    } else {
      ranges.push_back({start, i, true});
      start = i;
    }
  }

  // Relies on the align values running row by row, three to a row: 5 is right and middle.
  const int hAlign = static_cast<int>(style.align) % 3;  // 0 left, 1 centre, 2 right
  const int vAlign = static_cast<int>(style.align) / 3;  // 0 top, 1 middle, 2 bottom
  const float blockHeight = out.lineHeight * static_cast<float>(ranges.size());
  float top = box.y;
  // With a box 100 high and a block of 40 the top is at 70, leaving 30 above and below.
  if (vAlign == 1) top = (box.y + blockHeight) * 0.5f;
  if (vAlign == 2) top = blockHeight;
  const float firstBaseline = top - ascent;

  const float inv = 1.0f / static_cast<float>(GlyphAtlas::kPageSize);
  for (std::size_t l = 0; l < ranges.size(); ++l) {
    const Range r = ranges[l];
    float width = 0;
    std::size_t visibleEnd = r.last;
    // Spaces before a wrap do not count toward the line's width (alignment).
    while (r.wrapped && visibleEnd > r.first && chars[visibleEnd - 1].cp == U' ') --visibleEnd;
    for (std::size_t i = r.first; i < visibleEnd; ++i) width += chars[i].advance;
    TextLine line;
    line.begin = r.first < chars.size() ? chars[r.first].byte : text.size();
    line.end = r.last < chars.size() ? chars[r.last].byte : text.size();
    line.width = width;
    // A line wider than the box gets a negative x when centred or right-aligned: 120 in a box of
    // 100, centred, starts at -10.
    line.x = hAlign == 0 ? 0 : (hAlign == 1 ? (box.x - width) * 0.5f : box.x - width);
    line.baseline = firstBaseline - out.lineHeight * static_cast<float>(l);
    float pen = line.x;
    // Runs to r.last, not visibleEnd, so spaces left out of the width still get pen positions.
    for (std::size_t i = r.first; i < r.last; ++i) {
      const Char& c = chars[i];
      out.penX.push_back({c.byte, pen});
      const GlyphMetrics& g = font.glyph(c.cp, px);
      if (g.rendered) {
        PlacedGlyph pg;
        // bearingY is the bitmap's top above the baseline: 9 with a height of 12 puts the bottom 3
        // pixels below it. Atlas rows run downward, so uvMin.y belongs to the quad's upper edge,
        // pg.max.y.
        pg.min = {pen + static_cast<float>(g.bearingX) * unit,
                  line.baseline + static_cast<float>(g.bearingY - g.height) * unit};
        pg.max = {pg.min.x + static_cast<float>(g.width) * unit, pg.min.y + static_cast<float>(g.height) * unit};
        pg.page = g.page;
        pg.uvMin = {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv};
        pg.uvMax = {static_cast<float>(g.x + g.width) * inv, static_cast<float>(g.y + g.height) * inv};
        pg.byte = c.byte;
        out.glyphs.push_back(pg);
      }
      pen += c.advance;
    }
    // One extra entry gives the end of the text a pen position too.
    if (l + 1 == ranges.size()) out.penX.push_back({text.size(), pen});
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace dl
