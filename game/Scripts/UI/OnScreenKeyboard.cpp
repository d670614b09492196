/*
 * Builds a keyboard of UI buttons from rows of labels and feeds their clicks into a text field.
 * The keys are made once in the start step and hidden; from then on each frame decides whether
 * they show, from the last used device and the state of the field. A click passes the key's label
 * to press, which edits the field.
 */
#include "game/Scripts/UI/OnScreenKeyboard.h"

#include <sstream>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/input_devices.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace game {

void OnScreenKeyboard::describe(dl::TypeBuilder<OnScreenKeyboard>& t) {
  t.field("field", &OnScreenKeyboard::field);
  t.field("keys", &OnScreenKeyboard::keys);
  t.field("keyTemplate", &OnScreenKeyboard::keyTemplate);
  t.field("rows", &OnScreenKeyboard::rows);
  t.field("firstKey", &OnScreenKeyboard::firstKey);
  t.field("keyStep", &OnScreenKeyboard::keyStep);
}

void OnScreenKeyboard::onCreate() {
  const std::string where = "OnScreenKeyboard on " + object().path() + ": ";
  if (!field) log(where + "field is not set; the keys type nowhere");
  if (!keys || !keyTemplate) {
    log(where + "keys or keyTemplate is not set; there is no keyboard to show");
    return;
  }
  makeKeys();
  keys->setActive(false);
}

// Splits each row at blanks and makes one key per word. With the default keyStep of (70, -46), the
// key in row 1, column 2 sits at firstKey + (140, -46).
void OnScreenKeyboard::makeKeys() {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::istringstream words(rows[row]);
    std::string label;
    for (int column = 0; words >> label; ++column) {
      dl::SceneObject& key = scene()->spawn(*keyTemplate, keys.get());
      key.setName("Key " + label);
      if (auto* rect = key.find<dl::UiRect>())
        rect->anchoredPosition = {firstKey.x + keyStep.x * static_cast<float>(column),
                                  firstKey.y + keyStep.y * static_cast<float>(row)};
      if (auto* text = key.findInChildren<dl::UiText>(true)) text->text = label;
      auto* button = key.find<dl::UiButton>();
      // Without a button a key can't be pressed, and each further copy would lack it too, so the
      // whole build stops here.
      if (!button) {
        log("OnScreenKeyboard on " + object().path() + ": keyTemplate has no UiButton");
        return;
      }
      // The label is captured by value because the loop reuses the variable for the next key.
      button->OnClick.subscribe(*this, [this, label](dl::Component*, const dl::EmptyArgs&) { press(label); });
      key.setActive(true);
      _made.emplace_back(button);
    }
  }
}

void OnScreenKeyboard::onFrame() {
  const dl::InputDevices* devices = context().service<dl::InputDevices>();
  const bool padInUse = devices && devices->lastUsedDevice().kind == dl::DeviceKind::Gamepad;
  // Checked each frame, so the keys also hide when the field is gone or stops taking entries, not
  // just when another device is used.
  show(padInUse && field && field->live() && field->interactable);
}

void OnScreenKeyboard::show(bool visible) {
  // Acts on a change only. Otherwise the selection below would be forced again in each frame the
  // keys are up.
  if (!keys || visible == _showing) return;
  _showing = visible;
  keys->setActive(visible);
  if (!visible || _made.empty()) return;
  dl::UiSystem& ui = dl::UiSystem::of(*scene());
  // A live selection is left alone, so keys that appear don't pull the player away from another
  // control.
  if (!ui.selected() || !ui.selected()->live()) ui.select(_made.front().get());
}

void OnScreenKeyboard::press(const std::string& key) {
  dl::UiTextField* f = field.get();
  if (!f || !f->interactable) return;
  // The keys work at the end of the text wherever the caret was left, for Del as well as for
  // typing.
  f->caretEnd();
  if (key == kDelete) {
    f->backspace();
  } else if (key == kEnter) {
    // The field raises its entry only from an edit: one is opened and ended at once. Its
    // owner may take the keyboard again for the next entry; the pad does not need it.
    f->focus();
    f->endEdit();
    if (f->focused()) f->endEdit();
  } else if (key.size() == 1) {
    f->type(key);
  }
}

}  // namespace game
