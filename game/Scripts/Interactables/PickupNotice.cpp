/*
 * Shows the name of a picked-up thing for a moment. announcePickup finds the scene's notice and
 * calls Show, which restarts a single routine that sets the text and runs both fades.
 */
#include "game/Scripts/Interactables/PickupNotice.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

namespace {
constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.8f;
}  // namespace

void PickupNotice::describe(dl::TypeBuilder<PickupNotice>& t) { t.field("showSeconds", &PickupNotice::showSeconds); }

void PickupNotice::onCreate() {
  _text = dl::Handle<dl::UiText>(object().find<dl::UiText>());
  if (auto* group = object().find<dl::UiGroup>())
    group->opacity = 0;
  else
    log("PickupNotice: " + object().path() + ": no UiGroup on the object; the line cannot show");
}

void PickupNotice::Show(const std::string& name) {
  // The latest pickup wins: an earlier routine left running would fade out the new name too soon.
  stopRoutine(_showing);
  // ShowFor takes the name by value, so the routine owns a copy that outlives the caller's string.
  _showing = startRoutine(ShowFor(name));
}

// Unscaled: a pickup made just before a close-up opens still reads while time stands still.
dl::Routine PickupNotice::ShowFor(std::string name) {
  _shown = name;
  if (_text) _text->text = name;
  dl::UiGroup* group = object().find<dl::UiGroup>();
  if (!group) co_return;
  dl::fadeTo(*scene(), *group, 1, kFadeInSeconds).unscaled();
  // Includes the fade-in: with showSeconds 2 the fade-out starts at 2.2 s and ends at 3 s.
  co_await dl::waitRealtime(kFadeInSeconds + showSeconds);
  dl::fadeTo(*scene(), *group, 0, kFadeOutSeconds).unscaled();
}

void announcePickup(dl::Scene& scene, const std::string& name) {
  if (name.empty()) return;
  if (PickupNotice* notice = scene.findComponent<PickupNotice>()) notice->Show(name);
}

}  // namespace game
