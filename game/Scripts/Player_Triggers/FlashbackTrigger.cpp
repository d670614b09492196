#include "game/Scripts/Player_Triggers/FlashbackTrigger.h"

#include "engine/core/scene.h"

namespace game {

void FlashbackTrigger::describe(dl::TypeBuilder<FlashbackTrigger>& t) {
  t.field("allow", &FlashbackTrigger::allow);
  t.field("source", &FlashbackTrigger::source);
  t.field("clips", &FlashbackTrigger::clips);
  t.field("delayBetweenClips", &FlashbackTrigger::delayBetweenClips);
  t.field("defaultDelay", &FlashbackTrigger::defaultDelay);
  t.event("OnFlashTrigger", &FlashbackTrigger::OnFlashTrigger);
}

void FlashbackTrigger::onTriggerEnter(dl::Component& other) {
  if (!allow || !other.attached() || other.object().tag() != "Player") return;
  allow = false;
  report(true);
  startRoutine(PlayFlashBack());
}

dl::Routine FlashbackTrigger::PlayFlashBack() {
  co_await dl::wait(kLeadIn);
  co_await dl::wait(kLeadInTail);
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (source) {
      source->playOneShot(clips[i]);
      // Only `this` in the capture: g++ 12 may destroy a co_await's temporaries twice,
      // which a lambda holding a handle does not survive.
      co_await dl::waitWhile([this] { return source && source->isPlaying(); });
    } else {
      log("FlashbackTrigger: " + object().path() + ": no source to play the clips on");
    }
    co_await dl::wait(delayAfter(i));
  }
  report(false);
  scene()->destroy(object());
}

float FlashbackTrigger::delayAfter(std::size_t index) const {
  if (delayBetweenClips.empty()) return defaultDelay;
  // The level data gives one pause per clip; a short list falls back to the default
  // rather than reading past its end.
  return index < delayBetweenClips.size() ? delayBetweenClips[index] : defaultDelay;
}

void FlashbackTrigger::report(bool isStart) {
  if (OnFlashTrigger.subscriberCount() > 0) OnFlashTrigger.raise(this, FlashTriggerInfo{isStart});
}

}  // namespace game
