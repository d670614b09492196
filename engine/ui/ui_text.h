// UiText: a text element. Font by family name or file (see FontLibrary), size in canvas
// units, colour with alpha (the death texts fade by their colour's alpha), alignment,
// wrapping at the rect's width and "\n" line breaks. The text is shown exactly as
// written.
#pragma once

#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_element.h"

namespace dl {

class FontFace;

class UiText : public UiElement {
 public:
  UiText() { catchesPointer = false; }
  UiText(const UiText& other)
      : UiElement(other),
        text(other.text),
        font(other.font),
        fontSize(other.fontSize),
        color(other.color),
        align(other.align),
        wrap(other.wrap),
        lineSpacing(other.lineSpacing) {}

  std::string text;
  std::string font = "DejaVu Sans";
  float fontSize = 36;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::TopLeft;
  bool wrap = true;
  float lineSpacing = 1;

  // At `scale` times the font size (the player's text size).
  TextStyle style(float scale = 1) const { return {fontSize * scale, align, wrap, lineSpacing}; }
  // The layout for a rect of `box` canvas units at a raster density (cached).
  const TextLayout& layout(Vec2 box, float pixelsPerUnit, float scale = 1) const;

  void draw(UiDrawList& list, const UiNode& node) const override;
  static void describe(TypeBuilder<UiText>& t);

 private:
  struct Cache {
    std::string text, font;
    TextStyle style;
    Vec2 box;
    float pixelsPerUnit = 0;
    bool valid = false;
    TextLayout layout;
  };
  mutable Cache cache_;
};

// Draws laid-out glyphs in a rect, moved by `offset` (rect frame), tinted `color`.
void drawGlyphs(UiDrawList& list, const UiLayout& rect, const TextLayout& layout, Vec2 offset, Color color);
// Lays out and draws a one-off text (controls' captions) in the box [min, max] of a rect.
void drawTextBox(UiDrawList& list, const UiNode& node, const std::string& font, const std::string& text,
                 const TextStyle& style, Vec2 min, Vec2 max, Color color);

}  // namespace dl
