/*
 * Keeps a drop-down's chosen option, open flag and highlight, and draws its box and list. Opening
 * puts the highlight on the current value; a choice by pointer or submit closes the list and goes
 * through setValue, which raises the event and runs the bindings. The list hangs below the box at
 * negative y with rows as tall as the box, and optionAt and drawList both rely on that geometry,
 * so they have to change together.
 */
#include "engine/ui/ui_dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_text.h"

namespace dl {

// The open flag, the highlight and OnValueChanged are left out, so a copy starts closed and
// without the original's listeners, while its bindings are copied as data. A field added to the
// class must be added here too, or copies get its default.
UiDropdown::UiDropdown(const UiDropdown& o)
    : UiControl(o),
      options(o.options),
      value(o.value),
      font(o.font),
      fontSize(o.fontSize),
      arrow(o.arrow),
      textColor(o.textColor),
      boxColor(o.boxColor),
      listColor(o.listColor),
      highlightColor(o.highlightColor),
      onValueChangedTargets(o.onValueChangedTargets),
      onValueChangedMethods(o.onValueChangedMethods) {}

int UiDropdown::clampOption(int option) const {
  // Returns early because std::clamp needs its upper bound not to be below the lower one, and with
  // no options it would be -1.
  if (options.empty()) return 0;
  return std::clamp(option, 0, static_cast<int>(options.size()) - 1);
}

void UiDropdown::setValueSilently(int option) { value = clampOption(option); }

void UiDropdown::setValue(int option) {
  const int next = clampOption(option);
  // Compares after clamping: with 3 options and value 2, setValue(9) becomes 2 and raises nothing.
  if (next == value) return;
  value = next;
  OnValueChanged.raise(this, value);
  invokeBindings(*this, "value changed", onValueChangedTargets, onValueChangedMethods,
                 FieldValue(static_cast<std::int64_t>(value)));
}

void UiDropdown::openList() {
  if (options.empty()) return;
  open_ = true;
  // `value` is a public field and may lie outside the options, so it is clamped again here.
  highlighted_ = clampOption(value);
}

int UiDropdown::optionAt(Vec2 local, Vec2 boxSize) const {
  // The box itself (y of 0 or more) is no option, so a press on it while open just closes the
  // list.
  if (!open_ || local.x < 0 || local.x > boxSize.x || local.y >= 0 || !(boxSize.y > 0)) return -1;
  // For a box 40 high, y = -50 gives floor(1.25) = 1, the second option.
  const int i = static_cast<int>(std::floor(-local.y / boxSize.y));
  return i < static_cast<int>(options.size()) ? i : -1;
}

void UiDropdown::pointerDown(Vec2 local, const UiNode& node) {
  if (!open_) {
    openList();
    return;
  }
  // Must come before open_ is cleared, since optionAt gives -1 for a closed list.
  const int i = optionAt(local, node.layout.size);
  open_ = false;
  if (i >= 0) setValue(i);
}

void UiDropdown::submit() {
  if (!open_) {
    openList();
    return;
  }
  // Closed before setValue, so the list already reads as closed when the change is announced.
  open_ = false;
  setValue(highlighted_);
}

bool UiDropdown::move(UiDirection direction) {
  // While open, each direction counts as used, even Left and Right, which change nothing;
  // otherwise navigation would move the selection away from the open list.
  if (!open_) return false;
  if (direction == UiDirection::Up) highlighted_ = clampOption(highlighted_ - 1);
  if (direction == UiDirection::Down) highlighted_ = clampOption(highlighted_ + 1);
  return true;
}

bool UiDropdown::cancel() {
  if (!open_) return false;
  open_ = false;
  return true;
}

void UiDropdown::selectionChanged(bool selected) {
  // A list left open without the selection would no longer get the keys that move its highlight or
  // cancel it.
  if (!selected) open_ = false;
}

void UiDropdown::draw(UiDrawList& list, const UiNode& node) const {
  const Vec2 s = node.layout.size;
  Color box = (hovered() || selected()) ? highlightColor : boxColor;
  box.a *= node.opacity * ((interactable && node.interactable) ? 1.0f : 0.5f);
  list.quad(node.layout, {0, 0}, s, box);
  const float pad = s.y * 0.25f;
  // The right end, as wide as the box is high, is kept for the arrow: in a 300x40 box the text
  // runs from x = 10 to 260 and the arrow is centred at 280.
  if (!options.empty())
    drawTextBox(list, node, font, options[static_cast<std::size_t>(clampOption(value))],
                {fontSize * node.textScale, TextAlign::Left, false, 1}, {pad, 0}, {s.x - s.y, s.y}, textColor);
  Color marker = textColor;
  marker.a *= node.opacity;
  drawArrow(list, node.layout, {s.x - s.y * 0.5f, s.y * 0.5f}, s.y * 0.4f, marker);
  if (selected()) {
    Color ring = kSelectionRingColor;
    ring.a *= node.opacity;
    list.frame(node.layout, {0, 0}, s, kSelectionRingWidth, ring);
  }
}

// The arrow that says the box opens downwards: the sprite if there is one, else a
// triangle of stacked bars (a font may have no glyph for one, and show a box instead).
void UiDropdown::drawArrow(UiDrawList& list, const UiLayout& layout, Vec2 centre, float size, Color color) const {
  const Vec2 half{size * 0.5f, size * 0.5f};
  if (arrow) {
    list.sprite(layout, centre - half, centre + half, arrow.get(), color);
    return;
  }
  constexpr int kBars = 6;
  // The bars fill the middle half of `size` in height: for size 24 each is 2 high, and the
  // half-widths shrink from 12 to 2 going down.
  const float barHeight = size * 0.5f / kBars, top = centre.y + size * 0.25f;
  for (int i = 0; i < kBars; ++i) {
    const float w = half.x * (1.0f - static_cast<float>(i) / kBars);
    list.quad(layout, {centre.x - w, top - barHeight * static_cast<float>(i + 1)},
              {centre.x + w, top - barHeight * static_cast<float>(i)}, color);
  }
}

void UiDropdown::drawList(UiDrawList& list, const UiNode& node) const {
  if (!open_) return;
  const Vec2 s = node.layout.size;
  const float pad = s.y * 0.25f;
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Row 0 touches the box's bottom edge; with a box 40 high, row 1 runs from -40 down to -80.
    const float top = -s.y * static_cast<float>(i), bottom = top - s.y;
    Color c = static_cast<int>(i) == highlighted_ ? highlightColor : listColor;
    c.a *= node.opacity;
    list.quad(node.layout, {0, bottom}, {s.x, top}, c);
    drawTextBox(list, node, font, options[i], {fontSize * node.textScale, TextAlign::Left, false, 1}, {pad, bottom},
                {s.x, top}, textColor);
  }
}

void UiDropdown::describe(TypeBuilder<UiDropdown>& t) {
  describeControl(t);
  t.field("options", &UiDropdown::options);
  t.field("value", &UiDropdown::value);
  t.field("font", &UiDropdown::font);
  t.field("fontSize", &UiDropdown::fontSize);
  t.field("arrow", &UiDropdown::arrow);
  t.field("textColor", &UiDropdown::textColor);
  t.field("boxColor", &UiDropdown::boxColor);
  t.field("listColor", &UiDropdown::listColor);
  t.field("highlightColor", &UiDropdown::highlightColor);
  t.field("onValueChangedTargets", &UiDropdown::onValueChangedTargets);
  t.field("onValueChangedMethods", &UiDropdown::onValueChangedMethods);
  t.event("OnValueChanged", &UiDropdown::OnValueChanged);
  // Registered by name so that a binding, such as another control's, can set the option.
  t.method("SetValue", &UiDropdown::setValue);
}

}  // namespace dl
