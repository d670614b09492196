/*
 * Edits a UTF-8 string through a caret kept as a byte offset, and draws both on one line. Focus
 * changes normally go through the scene's UiSystem, while the gain and loss steps here switch the
 * state and raise the end event. Typing, deleting and caret moves first clamp the caret, because
 * the public text may have been shortened from outside, and then work in whole code points.
 */
#include "engine/ui/ui_text_field.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace dl {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 gives
// 80.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t countCodePoints(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    nextCodePoint(s, i);
    ++n;
  }
  return n;
}

}  // namespace

UiTextField::UiTextField(const UiTextField& o)
    : UiControl(o),
      text(o.text),
      characterLimit(o.characterLimit),
      font(o.font),
      fontSize(o.fontSize),
      textColor(o.textColor),
      backgroundColor(o.backgroundColor),
      caretColor(o.caretColor) {}

void UiTextField::focus() {
  if (focused_) return;
  if (Scene* s = scene(); s && live())
    UiSystem::of(*s).focusField(this);
  else
    gainFocus();
}

void UiTextField::endEdit() {
  if (!focused_) return;
  if (Scene* s = scene())
    UiSystem::of(*s).focusField(nullptr);
  else
    loseFocus();
}

void UiTextField::gainFocus() {
  focused_ = true;
  caret_ = text.size();
}

void UiTextField::loseFocus() {
  if (!focused_) return;
  // Cleared before the event is raised, so a handler that calls endEdit() returns at once instead
  // of raising it again.
  focused_ = false;
  OnEndEdit.raise(this, text);
}

void UiTextField::onLiveChanged(bool live) {
  if (!live && focused_) endEdit();
}

void UiTextField::type(std::string_view utf8) {
  caret_ = std::min(caret_, text.size());
  std::size_t count = countCodePoints(text);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = nextCodePoint(utf8, i);
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;  // controls and broken bytes
    // With a limit of 5 and "abc" in the field, typing "defg" inserts "de" and drops the rest.
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    text.insert(caret_, utf8.substr(start, i - start));
    caret_ += i - start;
    ++count;
  }
}

void UiTextField::backspace() {
  caret_ = std::min(caret_, text.size());
  if (caret_ == 0) return;
  // In "aé" with the caret at 3, from starts at 2, steps back over the continuation byte to 1, and
  // two bytes are erased.
  std::size_t from = caret_ - 1;
  while (from > 0 && continuation(text[from])) --from;
  text.erase(from, caret_ - from);
  caret_ = from;
}

void UiTextField::deleteForward() {
  caret_ = std::min(caret_, text.size());
  if (caret_ >= text.size()) return;
  std::size_t to = caret_;
  nextCodePoint(text, to);
  text.erase(caret_, to - caret_);
}

void UiTextField::moveCaret(int characters) {
  caret_ = std::min(caret_, text.size());
  // The sign of the count picks the loop, and reaching either end of the text stops it early.
  for (; characters > 0 && caret_ < text.size(); --characters) nextCodePoint(text, caret_);
  for (; characters < 0 && caret_ > 0; ++characters) {
    --caret_;
    while (caret_ > 0 && continuation(text[caret_])) --caret_;
  }
}

void UiTextField::pointerDown(Vec2, const UiNode&) { focus(); }

void UiTextField::draw(UiDrawList& list, const UiNode& node) const {
  const Vec2 s = node.layout.size;
  Color bg = backgroundColor;
  bg.a *= node.opacity;
  list.quad(node.layout, {0, 0}, s, bg);
  FontFace* face = FontLibrary::global().face(font);
  if (!face) return;
  const float pad = std::min(s.y * 0.25f, 12.0f);
  const Vec2 box{std::max(s.x - 2 * pad, 1.0f), s.y};
  const float size = fontSize * node.textScale;
  const TextLayout layout = layoutText(*face, text, {size, TextAlign::Left, false, 1}, box, node.pixelsPerUnit);
  // Long lines scroll so the caret stays in view.
  const Vec2 caretAt = layout.caretAt(std::min(caret_, text.size()));
  // A caret at 250 in a box 200 wide gives -50, which brings it to the box's right edge; without
  // focus the line is shown from its start.
  const float scroll = focused_ ? std::min(0.0f, box.x - caretAt.x) : 0.0f;
  Color tc = textColor;
  tc.a *= node.opacity;
  drawGlyphs(list, node.layout, layout, {pad + scroll, 0}, tc);
  if (focused_) {
    Color cc = caretColor;
    cc.a *= node.opacity;
    const float x = pad + scroll + caretAt.x, h = size;
    // At size 32 the bar is 2.56 wide and runs from 6.4 before caretAt.y to 25.6 past it.
    list.quad(node.layout, {x, caretAt.y - h * 0.2f}, {x + std::max(2.0f, size * 0.08f), caretAt.y + h * 0.8f}, cc);
  }
}

void UiTextField::describe(TypeBuilder<UiTextField>& t) {
  describeControl(t);
  t.field("text", &UiTextField::text);
  t.field("characterLimit", &UiTextField::characterLimit);
  t.field("font", &UiTextField::font);
  t.field("fontSize", &UiTextField::fontSize);
  t.field("textColor", &UiTextField::textColor);
  t.field("backgroundColor", &UiTextField::backgroundColor);
  t.field("caretColor", &UiTextField::caretColor);
  t.event("OnEndEdit", &UiTextField::OnEndEdit);
  t.method("Focus", &UiTextField::focus);
  t.method("EndEdit", &UiTextField::endEdit);
}

}  // namespace dl
