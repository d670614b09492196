/*
 * Compares the number shown by a row of displays with a code and reports a match. The code arrives
 * through the telephone's event, while arrow events trigger the comparison. The displays are read
 * afresh at every check, so no copy of the digits has to be kept in step.
 */
#include "game/Scripts/Levels/Level_1/FuseBox/Lvl1_FuseCode.h"

#include <charconv>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/Levels/Level_1/FuseBox/FuseCode_Arrow.h"

namespace game {

void Lvl1_FuseCode::describe(dl::TypeBuilder<Lvl1_FuseCode>& t) {
  t.field("telephone", &Lvl1_FuseCode::telephone);
  t.field("code", &Lvl1_FuseCode::code);
  t.field("arrows", &Lvl1_FuseCode::arrows);
  t.field("texts", &Lvl1_FuseCode::texts);
  t.event("OnPuzzle1Complete", &Lvl1_FuseCode::OnPuzzle1Complete);
  t.method("CheckNumber", &Lvl1_FuseCode::CheckNumber);
}

void Lvl1_FuseCode::onCreate() {
  if (telephone) telephone->OnCodeGenerated.subscribe(this, &Lvl1_FuseCode::OnCodeGenerate);
  for (const auto& arrow : arrows)
    if (arrow) arrow->OnValyeChange.subscribe(this, &Lvl1_FuseCode::OnValueChange);
}

// Storing a code does not check it: displays that already show the new code match only at the next
// CheckNumber.
void Lvl1_FuseCode::OnCodeGenerate(dl::Component*, const Telephone::CodeGeneratedArgs& args) { code = args.code; }

void Lvl1_FuseCode::OnValueChange(dl::Component*, const dl::EmptyArgs&) {
  log("Clicked");
  CheckNumber();
}

void Lvl1_FuseCode::CheckNumber() {
  std::string joined;
  for (const auto& text : texts)
    if (text) joined += text->text;
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(joined.data(), joined.data() + joined.size(), number);
  if (error != std::errc() || end != joined.data() + joined.size()) {
    // Displays that do not read as one number (a level mistake) never open the lock.
    log("Lvl1_FuseCode: " + object().path() + ": the displays read \"" + joined + "\", not a number");
    return;
  }
  log(std::to_string(number));
  // The comparison is between numbers, so leading zeros drop out: displays 0, 4 and 2 join to
  // "042", which reads as 42 and matches code 42.
  if (number != code) return;
  OnPuzzle1Complete.raise(this);
  dl::moveAxisTo(*scene(), object(), dl::Axis::Y, kSlideHeight, kSlideSeconds, dl::Space::Local)
      .ease(dl::Ease::InOutSine);
}

}  // namespace game
