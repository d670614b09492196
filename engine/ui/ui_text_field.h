// UiTextField: a single line the player types into.
//
// It gains focus on a press or on submit while selected, and keeps it until Enter, a
// press anywhere else, Escape, losing its place in the scene (deactivated, destroyed)
// or endEdit(). Each of these ends the edit: OnEndEdit is raised once with the text.
// While focused it takes the text typed through SDL text input (every character as
// typed, "%" and "$" included; control characters dropped), Backspace and Delete
// remove one character, Left/Right/Home/End move the caret, and the input service's
// text focus keeps the keyboard from the gameplay actions.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/ui_element.h"

namespace dl {

class UiTextField : public UiControl {
 public:
  UiTextField() = default;
  UiTextField(const UiTextField& other);

  std::string text;
  // At most this many characters (code points); 0 for no limit.
  int characterLimit = 0;
  std::string font = "DejaVu Sans Mono";
  float fontSize = 32;
  Color textColor{0.85f, 0.95f, 0.85f, 1};
  Color backgroundColor{0.05f, 0.07f, 0.05f, 1};
  Color caretColor{0.85f, 0.95f, 0.85f, 1};

  Event<std::string> OnEndEdit;

  bool focused() const { return focused_; }
  // Byte offset of the caret in `text`, always at a character boundary.
  std::size_t caret() const { return caret_; }
  // Focus from code; the UI system of the scene takes the keyboard for it.
  void focus();
  // Ends the edit from code (raises OnEndEdit if it was focused).
  void endEdit();

  // --- editing, used by the UI system while focused ---
  void type(std::string_view utf8);
  void backspace();
  void deleteForward();
  void moveCaret(int characters);
  void caretHome() { caret_ = 0; }
  void caretEnd() { caret_ = text.size(); }

  void pointerDown(Vec2 local, const UiNode& node) override;
  void submit() override { focus(); }
  void draw(UiDrawList& list, const UiNode& node) const override;

  static void describe(TypeBuilder<UiTextField>& t);

 protected:
  void onLiveChanged(bool live) override;

 private:
  friend class UiSystem;
  // The system's side of focus: no notification of its own.
  void gainFocus();
  void loseFocus();

  bool focused_ = false;
  std::size_t caret_ = 0;
};

}  // namespace dl
