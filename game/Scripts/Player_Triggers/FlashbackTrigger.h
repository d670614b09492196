// FlashbackTrigger: a zone where the player remembers. The first time the player walks in
// it disarms, reports the start through OnFlashTrigger, and 2.25 s later plays its clips
// one after another on `source`, each followed by its pause (`delayBetweenClips` by the
// clip's index, or `defaultDelay` after every clip when that list is empty). After the
// last pause it reports the end and removes its own object. The look is the player's
// Flashback's business; a zone nobody listens to still plays. The lines are captioned by
// their clips, with the speaker's name (CaptionBoard).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace game {

class FlashbackTrigger : public dl::Behaviour {
 public:
  struct FlashTriggerInfo {
    bool isStart = false;
  };

  // From the entry to the first clip.
  static constexpr float kLeadIn = 2;
  static constexpr float kLeadInTail = 0.25f;

  bool allow = true;
  dl::Handle<dl::SoundSource> source;
  std::vector<dl::AssetRef<dl::SoundClip>> clips;
  // Seconds after clip i; when not empty, at least one entry per clip.
  std::vector<float> delayBetweenClips;
  float defaultDelay = 0;
  dl::Event<FlashTriggerInfo> OnFlashTrigger;

  void onTriggerEnter(dl::Component& other) override;

  static void describe(dl::TypeBuilder<FlashbackTrigger>& t);

 private:
  dl::Routine PlayFlashBack();
  float delayAfter(std::size_t index) const;
  void report(bool isStart);
};

}  // namespace game
