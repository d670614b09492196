/*
 * Keeps a level and a duck in decibels for each group and turns them into linear gain. Both
 * setters refuse NaN, clamp, store and then call the change callback, so a listener that reads
 * back sees the new value. The overloads that take a name look up the group first and report an
 * unknown one to the caller.
 */
#include "engine/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace dl {

const char* soundGroupName(SoundGroup group) {
  switch (group) {
    case SoundGroup::Master:
      return "Master";
    case SoundGroup::SFX:
      return "SFX";
    case SoundGroup::Music:
      return "Music";
    case SoundGroup::Ambience:
      return "Ambience";
  }
  return "?";
}

std::optional<SoundGroup> soundGroupByName(std::string_view name) {
  // The entries' numbers are cast straight to SoundGroup, so they must stay equal to the
  // enumerators' values.
  for (const EnumEntry& e : EnumNames<SoundGroup>::entries())
    if (e.name == name) return static_cast<SoundGroup>(e.value);
  return std::nullopt;
}

float SoundMixer::gainOfLevel(float db) {
  // Written as a negated comparison so that NaN also gives 0.
  if (!(db > kSilentDb)) return 0;
  // 20 dB gives a gain of 10, -20 dB gives 0.1.
  return static_cast<float>(std::pow(10.0, static_cast<double>(std::min(db, kMaxDb)) / 20.0));
}

bool SoundMixer::setLevel(SoundGroup group, float db) {
  // Needed because clamp would let NaN through; infinities are simply clamped to the ends.
  if (std::isnan(db)) return false;
  levels_[index(group)] = std::clamp(db, kSilentDb, kMaxDb);
  if (onChange_) onChange_();
  return true;
}

bool SoundMixer::setLevel(std::string_view group, float db) {
  auto g = soundGroupByName(group);
  return g && setLevel(*g, db);
}

std::optional<float> SoundMixer::level(std::string_view group) const {
  auto g = soundGroupByName(group);
  if (!g) return std::nullopt;
  return level(*g);
}

bool SoundMixer::setDuck(SoundGroup group, float db) {
  if (std::isnan(db)) return false;
  ducks_[index(group)] = std::clamp(db, kSilentDb, 0.0f);
  if (onChange_) onChange_();
  return true;
}

float SoundMixer::gain(SoundGroup group) const {
  auto of = [this](SoundGroup g) { return gainOfLevel(level(g)) * gainOfLevel(duck(g)); };
  // Master is not multiplied by itself. With Master at -20 dB and SFX ducked by -20 dB, SFX gets
  // 0.1 * 0.1 = 0.01.
  return group == SoundGroup::Master ? of(group) : of(SoundGroup::Master) * of(group);
}

}  // namespace dl
