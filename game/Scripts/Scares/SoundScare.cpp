/*
 * Ties a handler to an event looked up by name at creation, and lets that event through once. A
 * subscription that fails is only logged: the scare then stays armed but silent.
 */
#include "game/Scripts/Scares/SoundScare.h"

#include "engine/core/scene_object.h"
#include "game/Scripts/Events/NamedEvent.h"

namespace game {

void SoundScare::describe(dl::TypeBuilder<SoundScare>& t) {
  t.field("mainScript", &SoundScare::mainScript);
  t.field("eventName", &SoundScare::eventName);
  t.field("audioClip", &SoundScare::audioClip);
  t.event("OnScare", &SoundScare::OnScare);
}

void SoundScare::onCreate() {
  _audioSource = dl::Handle<dl::SoundSource>(object().find<dl::SoundSource>());
  _allowTrigger = true;
  const std::string error = subscribeToNamedEvent(
      mainScript.get(), eventName, *this, [this](dl::Component* sender) { OnLightSwitch(sender, dl::EmptyArgs{}); });
  if (!error.empty()) log("SoundScare: " + object().path() + ": " + error + "; the scare never goes off");
}

void SoundScare::OnLightSwitch(dl::Component* /*sender*/, const dl::EmptyArgs& /*e*/) {
  if (!_allowTrigger) return;
  // Cleared before OnScare is raised, so a listener that sets off the same event again finds the
  // scare already spent.
  _allowTrigger = false;
  if (OnScare.subscriberCount() > 0) OnScare.raise(this);
  if (_audioSource && audioClip) _audioSource->playOneShot(audioClip);
}

}  // namespace game
