/*
 * Turns a press into one step of a decimal digit that is kept as text in a display. Pointer
 * presses and outside callers both go through Press, which parses the text, wraps the new digit
 * and writes it back. OnValyeChange is raised last, so a listener that reads the display finds the
 * new digit.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/FuseCode_Arrow.h"

#include <charconv>

#include "engine/core/scene_object.h"
#include "game/Scripts/Interactables/OneShotSound.h"

namespace game {

void FuseCode_Arrow::describe(dl::TypeBuilder<FuseCode_Arrow>& t) {
  t.field("txt", &FuseCode_Arrow::txt);
  t.field("actionToPerform", &FuseCode_Arrow::actionToPerform, {{"IncreaseValue", 1}, {"DecreaseValue", -1}});
  t.event("OnValyeChange", &FuseCode_Arrow::OnValyeChange);
  t.method("Press", &FuseCode_Arrow::Press);
}

std::int32_t wrapDigit(std::int32_t digit, std::int32_t step) {
  const std::int32_t next = digit + step;
  // Only -1 and 10 wrap, which covers a digit from 0 to 9 moved by one step either way.
  if (next == -1) return 9;
  if (next == 10) return 0;
  return next;
}

void FuseCode_Arrow::onCreate() { _source = object().find<dl::SoundSource>(); }

void FuseCode_Arrow::onPointerDown() { Press(); }

void FuseCode_Arrow::Press() {
  if (!txt) {
    log("FuseCode_Arrow: " + object().path() + ": txt is not set; the press changes nothing");
    return;
  }
  const std::string& text = txt->text;
  std::int32_t digit = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digit);
  // from_chars stops without an error at the first character it cannot use, so "7a" is refused
  // only by the end test; empty text is refused by the error.
  if (error != std::errc() || end != text.data() + text.size()) {
    // A display that does not hold a number is a level mistake; the press is ignored
    // rather than turning the display into something the lock could never read.
    log("FuseCode_Arrow: " + object().path() + ": the display " + txt->object().path() + " reads \"" + text +
        "\", not a number; the press changes nothing");
    return;
  }
  txt->text = std::to_string(wrapDigit(digit, static_cast<std::int32_t>(actionToPerform)));
  if (_source) playVariedOneShot(_source.get(), _source->clip, random(), {0.8f, 1.2f});
  OnValyeChange.raise(this);
}

}  // namespace game
