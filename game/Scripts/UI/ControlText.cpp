/*
 * Rebuilds a line of text each frame by replacing the action names in braces with the names of
 * their current controls. compose scans the format from left to right and asks ControlPrompts
 * about each name; onFrame puts the result on the text element.
 */
#include "game/Scripts/UI/ControlText.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/InputSystem/ControlGlyphs.h"

namespace game {

void ControlText::describe(dl::TypeBuilder<ControlText>& t) { t.field("format", &ControlText::format); }

std::string ControlText::compose() {
  std::string out;
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t open = format.find('{', at);
    const std::size_t close = open == std::string::npos ? std::string::npos : format.find('}', open);
    // A brace without its partner ends the scan, and the rest is copied unchanged below.
    if (close == std::string::npos) break;
    out.append(format, at, open - at);
    const std::string_view name(format.data() + open + 1, close - open - 1);
    // "Movement.up" splits into "Movement" and "up"; without a dot the whole name is the action.
    const std::size_t dot = name.find('.');
    const std::string_view action = name.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    const auto shown = scene() ? _prompts.resolve(*scene(), action, part) : std::nullopt;
    if (shown)
      out += controlName(shown->control, shown->family);
    else
      out.append(format, open, close - open + 1);
    at = close + 1;
  }
  out.append(format, at);
  return out;
}

void ControlText::onFrame() {
  dl::UiText* text = object().find<dl::UiText>();
  if (!text) return;
  std::string line = compose();
  if (text->text != line) text->text = std::move(line);
}

}  // namespace game
