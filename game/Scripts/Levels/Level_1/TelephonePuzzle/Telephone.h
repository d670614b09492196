// Telephone: the office telephone of Level_1. It is silent until the sound scare it
// listens to (by the event name "OnScare" on `objectToSubscribe`) goes off; then it makes
// a six-digit code and, 2 s later, rings and can be used within `range` (measured in the
// plane). Picking the receiver up stops the ring for good, brings up the line's static
// and starts a man's voice reading the code last digit first, over and over, `timeDelay`
// before each digit; putting it down silences static and voice. The second pick-up makes
// a new code. Once the event `eventName` of `mainPuzzle` comes, the voice stays silent.
// Under each spoken digit the static dips to `staticDuckVolume` and comes back after it,
// and while the receiver is up the Ambience group dips by `bedDuckDb`, so the digits
// stand well clear of the line's noise and the building's.
//
// Every code made is published through OnCodeGenerated, the one at the ring as well as
// the one at the second pick-up, so the fuse code lock always accepts the code that the
// voice reads.
//
// Its ring, the line and each spoken digit are captioned by their clips (CaptionBoard), so
// the puzzle can be played without sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/input/action_context.h"
#include "engine/ui/ui_group.h"

namespace game {

class PlayerInputManager;

class Telephone : public dl::Behaviour {
 public:
  struct CodeGeneratedArgs {
    std::int32_t code = 0;
  };

  static constexpr double kDuckHoldSeconds = 0.1;

  dl::Handle<dl::Behaviour> mainPuzzle;
  std::string eventName;
  bool playMansVoice = true;
  bool allowInteraction = false;
  bool isUsing = false;
  float range = 0;
  std::int32_t code = 0;
  // `code` with its decimal digits reversed, read as a number (a code ending in 0 gives
  // five digits). Nothing in the game reads it.
  std::int32_t reverseCode = 0;
  // The digits the voice reads, in reading order: always six once a code is made.
  std::vector<std::int32_t> codeDigits;
  float timeDelay = 0;
  // The static's volume while a digit is spoken (1 between digits).
  float staticDuckVolume = 0.1f;
  // The Ambience group's dip in dB while the receiver is up (0: none).
  float bedDuckDb = -8;
  // The ring and the static loop in the level data; the telephone only sets their volume.
  dl::Handle<dl::SoundSource> ringSource;
  dl::Handle<dl::SoundSource> staticSource;
  dl::Handle<dl::SoundSource> sfxSource;
  dl::Handle<dl::SoundSource> mansVoiceSource;
  dl::AssetRef<dl::SoundClip> pickUp_Clip;
  dl::AssetRef<dl::SoundClip> putDown_Clip;
  // Indexed by the digit: ten clips, for 0 to 9.
  std::vector<dl::AssetRef<dl::SoundClip>> number_Clips;
  dl::Handle<dl::Behaviour> objectToSubscribe;
  std::int32_t noOfInteraction = 0;
  dl::Event<CodeGeneratedArgs> OnCodeGenerated;

  void onCreate() override;
  void onFrame() override;
  void onDisable() override;

  // The Interact handler (performed): the receiver comes up or goes down.
  void TryInteract(const dl::ActionContext& context);
  // A new code: published, then turned into the digits the voice reads.
  void GenerateCode();
  // Reads `codeDigits` while the receiver is up.
  dl::Routine PlayMansVoice();
  // A handling sound on `sfxSource`, with a random volume and pitch.
  void PlaySound(const dl::AssetRef<dl::SoundClip>& clip);
  // Subscribed to the scare's OnScare: makes a code and rings 2 s later.
  void RingTelephoneEvent(dl::Component* sender, const dl::EmptyArgs& args);
  dl::Routine RingTelephone();
  // Subscribed to the named event of `mainPuzzle`: the voice falls silent.
  void OnPuzzleComplete(dl::Component* sender, const dl::EmptyArgs& args);

  float distance() const { return _distance; }
  bool reading() const { return _voice.running(); }

  static void describe(dl::TypeBuilder<Telephone>& t);

 private:
  dl::Routine duckStatic(double seconds);
  void duckBed(bool on);
  void subscribeByName(dl::Behaviour* publisher, const std::string& name,
                       void (Telephone::*handler)(dl::Component*, const dl::EmptyArgs&));
  void speak(std::int32_t digit);

  float _distance = 0;
  dl::Handle<dl::UiGroup> canvas;
  dl::Handle<dl::SceneObject> _player;
  dl::Handle<PlayerInputManager> _pInputManager;
  dl::RoutineHandle _voice;
  dl::RoutineHandle _duck;
  // Counts refills of codeDigits: a reading that sees the list refilled ends.
  std::uint64_t _digitsVersion = 0;
};

}  // namespace game
