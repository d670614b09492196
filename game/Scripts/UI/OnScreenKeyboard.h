// OnScreenKeyboard: keys on the screen for a text field, for a player with a gamepad. The
// UI's navigation works them (the d-pad or the left stick picks a key, the south button
// presses it); a key of one character types it at the end of the field, "Del" removes the
// last character and "Enter" ends the entry as the keyboard's Enter does.
//
// The keys are copies of `keyTemplate` (an inactive object with a UiRect, a UiButton and a
// UiText on a child for the label), made under `keys` from `rows` (keys separated by
// blanks), `keyStep` apart, the first one at `firstKey` (its anchored position). `keys`
// shows while a gamepad is the device in use and the field takes entries (interactable),
// and hides otherwise; other buttons the level puts under it show with them. When the keys
// appear and nothing is selected, the first key is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text_field.h"

namespace game {

class OnScreenKeyboard : public dl::Behaviour {
 public:
  static constexpr const char* kDelete = "Del";
  static constexpr const char* kEnter = "Enter";

  dl::Handle<dl::UiTextField> field;
  dl::Handle<dl::SceneObject> keys;
  dl::Handle<dl::SceneObject> keyTemplate;
  std::vector<std::string> rows;
  dl::Vec2 firstKey;
  dl::Vec2 keyStep{70, -46};

  void onCreate() override;
  void onFrame() override;

  // What a key does, by its label.
  void press(const std::string& key);
  bool showing() const { return _showing; }

  static void describe(dl::TypeBuilder<OnScreenKeyboard>& t);

 private:
  void makeKeys();
  void show(bool visible);

  std::vector<dl::Handle<dl::UiButton>> _made;
  bool _showing = false;
};

}  // namespace game
