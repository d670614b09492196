/*
 * Turns strings into glyph quads on a draw list. A text element keeps its last layout and reuses
 * it while the inputs match, whereas one-off boxes are laid out again on each call. Both paths end
 * in the same glyph loop, which takes its images from the global font atlas.
 */
#include "engine/ui/ui_text.h"

#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_list.h"

namespace dl {

namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.align == b.align && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

// A font without a face yields an empty layout that is cached like any other, so the lookup is not
// repeated until an input changes. The returned reference points into the cache, so a call with
// other inputs overwrites it.
const TextLayout& UiText::layout(Vec2 box, float pixelsPerUnit, float scale) const {
  const TextStyle s = style(scale);
  if (cache_.valid && cache_.text == text && cache_.font == font && sameStyle(cache_.style, s) && cache_.box == box &&
      cache_.pixelsPerUnit == pixelsPerUnit)
    return cache_.layout;
  cache_.valid = false;
  cache_.layout = {};
  if (FontFace* face = FontLibrary::global().face(font)) cache_.layout = layoutText(*face, text, s, box, pixelsPerUnit);
  cache_.text = text;
  cache_.font = font;
  cache_.style = s;
  cache_.box = box;
  cache_.pixelsPerUnit = pixelsPerUnit;
  cache_.valid = true;
  return cache_.layout;
}

void drawGlyphs(UiDrawList& list, const UiLayout& rect, const TextLayout& layout, Vec2 offset, Color color) {
  if (color.a <= 0) return;
  const auto& pages = FontLibrary::global().atlas().pages();
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasPage& page = pages[static_cast<std::size_t>(g.page)];
    list.quad(rect, g.min + offset, g.max + offset, color, page.image, g.uvMin, g.uvMax, page.version);
  }
}

void drawTextBox(UiDrawList& list, const UiNode& node, const std::string& font, const std::string& text,
                 const TextStyle& style, Vec2 min, Vec2 max, Color color) {
  FontFace* face = FontLibrary::global().face(font);
  if (!face || text.empty()) return;
  // Laid out as if the box began at zero; min is then added as the offset, so a glyph at {3, 2} in
  // a box from {10, 5} lands at {13, 7}.
  const TextLayout layout = layoutText(*face, text, style, max - min, node.pixelsPerUnit);
  color.a *= node.opacity;
  drawGlyphs(list, node.layout, layout, min, color);
}

void UiText::draw(UiDrawList& list, const UiNode& node) const {
  if (text.empty()) return;
  const TextLayout& l = layout(node.layout.size, node.pixelsPerUnit, node.textScale);
  Color c = color;
  // Alpha 0.5 in a node at opacity 0.5 draws at 0.25.
  c.a *= node.opacity;
  drawGlyphs(list, node.layout, l, {}, c);
}

void UiText::describe(TypeBuilder<UiText>& t) {
  describeElement(t);
  t.field("text", &UiText::text);
  t.field("font", &UiText::font);
  t.field("fontSize", &UiText::fontSize);
  t.field("color", &UiText::color);
  t.field("align", &UiText::align);
  t.field("wrap", &UiText::wrap);
  t.field("lineSpacing", &UiText::lineSpacing);
}

}  // namespace dl
