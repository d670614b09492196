// UiDropdown: one option of a list. A press (or submit) opens the list below the box;
// a press on an option, or submit on the highlighted one, chooses it and closes the
// list; a press elsewhere or cancel closes it unchanged. While open, up and down move
// the highlight. Choosing a different option raises OnValueChanged once (and calls the
// bound methods); setValueSilently shows an option without telling anyone. The value
// is clamped to the options there are (0 with none).
#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_element.h"

namespace dl {

class UiDropdown : public UiControl {
 public:
  UiDropdown() = default;
  UiDropdown(const UiDropdown& other);

  std::vector<std::string> options;
  int value = 0;
  std::string font = "DejaVu Sans";
  float fontSize = 32;
  // Drawn at the box's right end, pointing down; none: a plain triangle.
  AssetRef<Sprite> arrow;
  Color textColor{0.92f, 0.92f, 0.9f, 1};
  Color boxColor{0.18f, 0.18f, 0.2f, 1};
  Color listColor{0.12f, 0.12f, 0.14f, 1};
  Color highlightColor{0.32f, 0.32f, 0.36f, 1};

  Event<int> OnValueChanged;
  BindingTargets onValueChangedTargets;
  BindingMethods onValueChangedMethods;

  void setValue(int option);
  void setValueSilently(int option);
  bool open() const { return open_; }
  int highlighted() const { return highlighted_; }
  void openList();
  void closeList() { open_ = false; }
  // The option under a point of the box's own frame while open, or -1.
  int optionAt(Vec2 local, Vec2 boxSize) const;

  void pointerDown(Vec2 local, const UiNode& node) override;
  void submit() override;
  bool move(UiDirection direction) override;
  bool cancel() override;
  void selectionChanged(bool selected) override;
  void draw(UiDrawList& list, const UiNode& node) const override;
  // The open list, drawn after everything else on its canvas.
  void drawList(UiDrawList& list, const UiNode& node) const;

  static void describe(TypeBuilder<UiDropdown>& t);

 private:
  int clampOption(int option) const;
  void drawArrow(UiDrawList& list, const UiLayout& layout, Vec2 centre, float size, Color color) const;
  bool open_ = false;
  int highlighted_ = 0;
};

}  // namespace dl
