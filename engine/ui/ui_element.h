// UiElement: the base of everything a canvas draws (images, texts, controls). It sits on
// an object with a UiRect, inside a canvas's subtree. UiControl: an element the player
// works (buttons, sliders, drop-downs, text fields): it takes pointer presses, can be
// selected by keyboard and gamepad navigation, and goes quiet while its own
// `interactable` or a group above it says no.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_rect.h"

namespace dl {

class UiDrawList;
class UiCanvas;

enum class UiDirection { Up, Down, Left, Right };

// One element as laid out this frame.
struct UiNode {
  class UiElement* element = nullptr;
  UiCanvas* canvas = nullptr;
  UiLayout layout;
  float opacity = 1;
  bool interactable = true;
  bool blocksPointer = true;
  // Raster pixels per canvas unit, for crisp text: the window's on screen canvases.
  float pixelsPerUnit = 1;
  // What texts multiply their font size by: the player's text size on the screen
  // canvases that follow it, else 1.
  float textScale = 1;
};

class UiElement : public Component {
 public:
  // Whether the pointer stops at this element (and what lies below is not reached).
  bool catchesPointer = true;

  virtual void draw(UiDrawList& /*list*/, const UiNode& /*node*/) const {}

 protected:
  template <class T>
  static void describeElement(TypeBuilder<T>& t) {
    t.field("catchesPointer", &UiElement::catchesPointer);
  }
};

class UiControl : public UiElement {
 public:
  UiControl() = default;
  // A copy starts unhovered, unpressed and unselected.
  UiControl(const UiControl& other) : UiElement(other), interactable(other.interactable), navigable(other.navigable) {}

  bool interactable = true;
  // Reached by navigation (arrow keys, d-pad, stick).
  bool navigable = true;

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  bool selected() const { return selected_; }

  // --- called by the UI system; `local` is the pointer in the rect's own frame ---
  virtual void pointerEnter() {}
  virtual void pointerExit() {}
  virtual void pointerDown(Vec2 /*local*/, const UiNode& /*node*/) {}
  virtual void pointerDrag(Vec2 /*local*/, const UiNode& /*node*/) {}
  virtual void pointerUp() {}
  virtual void click() {}
  // Submit (Enter, the gamepad's south button) while selected.
  virtual void submit() { click(); }
  // A navigation step while selected; true if the control used it (a slider's step),
  // false to let navigation move the selection.
  virtual bool move(UiDirection /*direction*/) { return false; }
  // Cancel (Escape, the gamepad's east button) while selected; true if used.
  virtual bool cancel() { return false; }
  virtual void selectionChanged(bool /*selected*/) {}

 protected:
  template <class T>
  static void describeControl(TypeBuilder<T>& t) {
    describeElement(t);
    t.field("interactable", &UiControl::interactable);
    t.field("navigable", &UiControl::navigable);
  }

 private:
  friend class UiSystem;
  bool hovered_ = false;
  bool pressed_ = false;
  bool selected_ = false;
};

}  // namespace dl
