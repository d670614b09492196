/*
 * Shows an area title when the player enters the zone, then removes the zone. ShowLevel carries
 * the whole sequence as one routine on this object, so the object has to live until the fade-out
 * is done.
 */
#include "game/Scripts/Interactables/NewLevelDisplay.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {
constexpr float kHoldSeconds = 4.0f;
// The fade-out's last write lands before the zone goes.
constexpr float kAfterFadeOut = 0.01f;

// Null both when the text is unset and when its object has no group; callers look it up again
// after a wait instead of keeping the pointer.
dl::UiGroup* groupOf(const dl::Handle<dl::UiText>& text) { return text ? text->object().find<dl::UiGroup>() : nullptr; }
}  // namespace

void NewLevelDisplay::describe(dl::TypeBuilder<NewLevelDisplay>& t) {
  t.field("lvlName", &NewLevelDisplay::lvlName);
  t.field("lvlDisplay", &NewLevelDisplay::lvlDisplay);
  t.field("fadeDuration", &NewLevelDisplay::fadeDuration);
}

void NewLevelDisplay::onCreate() {
  if (dl::UiGroup* group = groupOf(lvlDisplay))
    group->opacity = 0;
  else
    log("NewLevelDisplay: " + object().path() + ": lvlDisplay has no UiGroup on its object; the title cannot show");
}

void NewLevelDisplay::onTriggerEnter(dl::Component& other) {
  if (other.object().tag() == "Player") startRoutine(ShowLevel());
}

dl::Routine NewLevelDisplay::ShowLevel() {
  if (lvlDisplay) lvlDisplay->text = lvlName;
  if (dl::UiGroup* group = groupOf(lvlDisplay)) dl::fadeTo(*scene(), *group, 1, fadeDuration);
  // Counts from the start of the fade-in: with fadeDuration 2 the fade-out starts at 6 s and the
  // zone goes at 8.01 s.
  co_await dl::wait(fadeDuration + kHoldSeconds);
  if (dl::UiGroup* group = groupOf(lvlDisplay)) dl::fadeTo(*scene(), *group, 0, fadeDuration);
  co_await dl::wait(fadeDuration + kAfterFadeOut);
  scene()->destroy(object());
}

}  // namespace game
