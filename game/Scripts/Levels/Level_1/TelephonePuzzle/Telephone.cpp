/*
 * Runs a telephone that rings after a scare and reads a code aloud, last digit first, while the
 * player holds the receiver. The scare event makes a code at once and, after a delay, starts the
 * ring and allows interaction; TryInteract then toggles isUsing, which the voice and static
 * routines test after their waits. GenerateCode raises _digitsVersion so that a reading under way
 * notices that its digits have been replaced. When the puzzle's event arrives, later pick-ups
 * start no voice.
 */
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_tweens.h"
#include "game/Scripts/Events/NamedEvent.h"
#include "game/Scripts/Interactables/ProximityReach.h"
#include "game/Scripts/Player/PlayerInputManager.h"

namespace game {

void Telephone::describe(dl::TypeBuilder<Telephone>& t) {
  t.field("mainPuzzle", &Telephone::mainPuzzle);
  t.field("eventName", &Telephone::eventName);
  t.field("playMansVoice", &Telephone::playMansVoice);
  t.field("allowInteraction", &Telephone::allowInteraction);
  t.field("isUsing", &Telephone::isUsing);
  t.field("range", &Telephone::range);
  t.field("code", &Telephone::code);
  t.field("reverseCode", &Telephone::reverseCode);
  t.field("codeDigits", &Telephone::codeDigits);
  t.field("timeDelay", &Telephone::timeDelay);
  t.field("staticDuckVolume", &Telephone::staticDuckVolume);
  t.field("bedDuckDb", &Telephone::bedDuckDb);
  t.field("ringSource", &Telephone::ringSource);
  t.field("staticSource", &Telephone::staticSource);
  t.field("sfxSource", &Telephone::sfxSource);
  t.field("mansVoiceSource", &Telephone::mansVoiceSource);
  t.field("pickUp_Clip", &Telephone::pickUp_Clip);
  t.field("putDown_Clip", &Telephone::putDown_Clip);
  t.field("number_Clips", &Telephone::number_Clips);
  t.field("objectToSubscribe", &Telephone::objectToSubscribe);
  t.field("noOfInteraction", &Telephone::noOfInteraction);
  t.event("OnCodeGenerated", &Telephone::OnCodeGenerated);
  t.method("GenerateCode", &Telephone::GenerateCode);
}

void Telephone::onCreate() {
  canvas = dl::Handle<dl::UiGroup>(object().findInChildren<dl::UiGroup>());
  _player = dl::Handle<dl::SceneObject>(scene()->findWithTag("Player"));
  if (_player) _pInputManager = dl::Handle<PlayerInputManager>(_player->find<PlayerInputManager>());
  if (_pInputManager && _pInputManager->playerInput)
    _pInputManager->playerInput->Player().Interact().performed.subscribe(this, &Telephone::TryInteract);
  else
    log("Telephone: " + object().path() + ": no player with a PlayerInputManager; the telephone cannot be used");

  subscribeByName(objectToSubscribe.get(), "OnScare", &Telephone::RingTelephoneEvent);
  // A telephone that no puzzle silences leaves both empty (the level until its fuse code
  // lock exists); one of the two without the other is a mistake.
  if (mainPuzzle || !eventName.empty()) subscribeByName(mainPuzzle.get(), eventName, &Telephone::OnPuzzleComplete);

  // The size test comes first because begin() + 10 is not valid on a shorter list.
  const bool everyDigit = number_Clips.size() >= 10 && std::all_of(number_Clips.begin(), number_Clips.begin() + 10,
                                                                   [](const auto& c) { return bool(c); });
  if (!everyDigit)
    log("Telephone: " + object().path() + ": number_Clips needs a clip for each digit 0 to 9 (it has " +
        std::to_string(number_Clips.size()) + " entries); the missing digits are not spoken");

  if (canvas) canvas->opacity = 0;
  // Static and ring are turned on and off here through their volume alone, so both begin at 0.
  if (staticSource) staticSource->volume = 0;
  if (ringSource) ringSource->volume = 0;
  // Overrides whatever value the registered field was given.
  playMansVoice = true;
}

void Telephone::subscribeByName(dl::Behaviour* publisher, const std::string& name,
                                void (Telephone::*handler)(dl::Component*, const dl::EmptyArgs&)) {
  const std::string error = subscribeToNamedEvent(
      publisher, name, *this, [this, handler](dl::Component* sender) { (this->*handler)(sender, dl::EmptyArgs{}); });
  if (!error.empty()) log("Telephone: " + object().path() + ": " + error);
}

void Telephone::onFrame() {
  if (!allowInteraction) return;
  // Only x and y count; a difference in depth does not put the player out of range.
  if (_player) _distance = (_player->position().xy() - object().position().xy()).length();
  if (!canvas) return;
  if (_distance <= range)
    dl::fadeTo(*scene(), *canvas, 1, 1.0f);
  else
    dl::fadeTo(*scene(), *canvas, 0, 2.0f);
}

void Telephone::TryInteract(const dl::ActionContext& /*context*/) {
  // The claim is the last test, so a press that the telephone cannot use is not claimed.
  if (!allowInteraction || _distance > range || !claimInteract(_pInputManager.get())) return;
  if (isUsing) {
    isUsing = false;
    if (staticSource) staticSource->volume = 0;
    PlaySound(putDown_Clip);
    // Both routines must be stopped, not just left to notice isUsing: after a quick new pick-up it
    // would be true again, and the old voice would read alongside the new one, while the old dip
    // could raise the static in mid-digit.
    stopRoutine(_voice);
    _voice.reset();
    stopRoutine(_duck);
    duckBed(false);
    return;
  }
  isUsing = true;
  ++noOfInteraction;
  if (ringSource) ringSource->volume = 0;
  if (staticSource) staticSource->volume = 1;
  duckBed(true);
  // Comes before the voice starts, so that the call in which the count reaches 2 already reads the
  // new code. Later pick-ups repeat that code unless another scare replaces it.
  if (noOfInteraction == 2) GenerateCode();
  PlaySound(pickUp_Clip);
  if (playMansVoice) _voice = startRoutine(PlayMansVoice());
}

void Telephone::GenerateCode() {
  code = random().range(123456, 999999);
  if (OnCodeGenerated.subscriberCount() > 0) OnCodeGenerated.raise(this, CodeGeneratedArgs{code});
  // For code 482910 the reversed text is "019284": reverseCode becomes 19284, as a number keeps no
  // leading zero, while codeDigits holds all six digits 0, 1, 9, 2, 8, 4.
  std::string digits = std::to_string(code);
  std::reverse(digits.begin(), digits.end());
  reverseCode = std::stoi(digits);
  codeDigits.clear();
  for (const char c : digits) codeDigits.push_back(c - '0');
  ++_digitsVersion;
}

// The voice keeps to the clock on the wall: a call goes on while a close-up (which stops
// game time) is open, so the digits always come after a pick-up.
dl::Routine Telephone::PlayMansVoice() {
  while (!codeDigits.empty() && isUsing) {
    // A changed version ends the routine before it indexes the replaced list; the new digits are
    // read from the next pick-up on. With a timeDelay of 1 and six digits, they sound at 1 to 6 s
    // and the next reading begins at 8 s, since the wait after the loop adds to the one before the
    // first digit.
    const std::uint64_t version = _digitsVersion;
    for (std::size_t i = 0; i < codeDigits.size(); ++i) {
      co_await dl::waitRealtime(timeDelay);
      if (!isUsing || version != _digitsVersion) co_return;
      speak(codeDigits[i]);
    }
    co_await dl::waitRealtime(timeDelay);
  }
}

void Telephone::speak(std::int32_t digit) {
  // The cast turns a negative digit into a huge index, which fails the size test. A digit without
  // a clip is skipped in the same way, and the reading keeps its pace.
  const auto index = static_cast<std::size_t>(digit);
  if (mansVoiceSource && index < number_Clips.size() && number_Clips[index]) {
    mansVoiceSource->playOneShot(number_Clips[index]);
    // Held at least until the next digit is due, so the static does not surge back in the
    // short gaps inside a reading; it comes back in the pause between readings.
    const double sounding = number_Clips[index]->seconds() / std::max(0.01f, mansVoiceSource->playedPitch());
    // Only one dip may run: an earlier one would set the static back to full while this digit
    // still sounds. A clip sounding 0.5 s with a timeDelay of 1 is held for 1 s plus
    // kDuckHoldSeconds.
    stopRoutine(_duck);
    _duck = startRoutine(duckStatic(std::max(sounding, static_cast<double>(timeDelay) + kDuckHoldSeconds)));
  }
}

void Telephone::PlaySound(const dl::AssetRef<dl::SoundClip>& clip) {
  if (!sfxSource) return;
  sfxSource->volume = random().range(0.8f, 1.2f);
  sfxSource->pitch = random().range(0.8f, 1.2f);
  if (clip) sfxSource->playOneShot(clip);
}

void Telephone::onDisable() { duckBed(false); }

// The mixer lives as long as the program: the dip must not outlast the call or the scene.
void Telephone::duckBed(bool on) {
  // A positive bedDuckDb would make the ambience louder, so it is cut to 0: -6 stays -6, 6 becomes
  // 0.
  if (auto* audio = context().service<dl::AudioSystem>())
    audio->mixer().setDuck(dl::SoundGroup::Ambience, on ? std::min(0.0f, bedDuckDb) : 0.0f);
}

// Real time, like the voice: the dip lasts as long as the digit sounds.
dl::Routine Telephone::duckStatic(double seconds) {
  if (!staticSource || !isUsing) co_return;
  staticSource->volume = std::clamp(staticDuckVolume, 0.0f, 1.0f);
  co_await dl::waitRealtime(static_cast<float>(seconds));
  // Tested again because the call may have ended during the wait, and the static must then stay
  // silent.
  if (staticSource && isUsing) staticSource->volume = 1;
}

void Telephone::RingTelephoneEvent(dl::Component* /*sender*/, const dl::EmptyArgs& /*args*/) {
  // The code is made before the ring starts, so a pick-up finds digits to read; with codeDigits
  // empty the voice would end at once.
  GenerateCode();
  startRoutine(RingTelephone());
}

dl::Routine Telephone::RingTelephone() {
  // Game time, unlike the voice, so a close-up holds the ring back.
  co_await dl::wait(2.0f);
  allowInteraction = true;
  if (ringSource) ringSource->volume = 1;
}

// The flag is read only at a pick-up, so a reading already under way goes on until the receiver is
// put down or the code changes.
void Telephone::OnPuzzleComplete(dl::Component* /*sender*/, const dl::EmptyArgs& /*args*/) { playMansVoice = false; }

}  // namespace game
