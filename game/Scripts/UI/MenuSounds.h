// MenuSounds: every menu of the scene answers the player: a soft tick when the pointer
// comes onto a button or slider, a step when the pad or keys move the selection (or a
// slider's value), and a click when something is chosen. One per scene, on the SFX group
// through its own source, so it plays in a paused game too.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/tracked.h"
#include "engine/core/type_registry.h"

namespace dl {
class SoundSource;
enum class UiCue;
}  // namespace dl

namespace game {

class MenuSounds : public dl::Behaviour {
 public:
  dl::Handle<dl::SoundSource> audioSource;
  dl::AssetRef<dl::SoundClip> hoverClip;
  dl::AssetRef<dl::SoundClip> moveClip;
  dl::AssetRef<dl::SoundClip> confirmClip;
  float volume = 1;

  void onEnable() override;
  void onDisable() override;

  static void describe(dl::TypeBuilder<MenuSounds>& t);

 private:
  void answer(dl::Component* control, const dl::UiCue& cue);
  dl::SubscriptionId _subscription = 0;
};

}  // namespace game
