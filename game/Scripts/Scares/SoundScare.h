// SoundScare: a one-time shock sound. At creation it subscribes, by the event's name, to
// an event of another behaviour (`mainScript`, `eventName`: in the office, the light
// switch's "OnLightSwitch"). The first time that event comes it disarms, raises OnScare
// (the telephone listens to it by name) and plays `audioClip` once on its own object's
// sound source. Later events are ignored; a scene reload builds a new, armed scare.
#pragma once

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

namespace game {

class SoundScare : public dl::Behaviour {
 public:
  dl::Handle<dl::Behaviour> mainScript;
  std::string eventName;
  dl::AssetRef<dl::SoundClip> audioClip;
  dl::Event<> OnScare;

  void onCreate() override;

  // Subscribed by name to `eventName` of `mainScript`; reads neither argument.
  void OnLightSwitch(dl::Component* sender, const dl::EmptyArgs& e);

  bool armed() const { return _allowTrigger; }

  static void describe(dl::TypeBuilder<SoundScare>& t);

 private:
  dl::Handle<dl::SoundSource> _audioSource;
  bool _allowTrigger = false;
};

}  // namespace game
