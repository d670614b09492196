/*
 * Turns the UI system's cues into sounds. While enabled, the component is subscribed to the cues
 * of its scene, and each cue picks one clip to play through the shared source.
 */
#include "game/Scripts/UI/MenuSounds.h"

#include "engine/audio/sound_source.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"

namespace game {

void MenuSounds::describe(dl::TypeBuilder<MenuSounds>& t) {
  t.field("audioSource", &MenuSounds::audioSource);
  t.field("hoverClip", &MenuSounds::hoverClip);
  t.field("moveClip", &MenuSounds::moveClip);
  t.field("confirmClip", &MenuSounds::confirmClip);
  t.field("volume", &MenuSounds::volume);
}

void MenuSounds::onEnable() { _subscription = dl::UiSystem::of(*scene()).cues.subscribe(this, &MenuSounds::answer); }

// An id of 0 means no subscription; resetting it keeps a second disable from unsubscribing twice.
void MenuSounds::onDisable() {
  if (_subscription) dl::UiSystem::of(*scene()).cues.unsubscribe(_subscription);
  _subscription = 0;
}

void MenuSounds::answer(dl::Component* /*control*/, const dl::UiCue& cue) {
  dl::SoundSource* source = audioSource.get();
  if (!source) return;
  // Any cue other than Hover and Move gets the confirm clip, so a newly added cue would sound like
  // a click until it has a branch here.
  const dl::AssetRef<dl::SoundClip>& clip = cue == dl::UiCue::Hover  ? hoverClip
                                            : cue == dl::UiCue::Move ? moveClip
                                                                     : confirmClip;
  if (!clip) return;
  // Set before each sound, so a changed volume field counts from the next cue on.
  source->volume = volume;
  source->playOneShot(clip);
}

}  // namespace game
