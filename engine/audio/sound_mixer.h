// The mixer: "Master" over the groups "SFX", "Music" and "Ambience", each with a level
// in decibels that the settings panel exposes. Every source routes to one group.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/type_registry.h"

namespace dl {

enum class SoundGroup { Master, SFX, Music, Ambience };

template <>
struct EnumNames<SoundGroup> {
  static std::vector<EnumEntry> entries() { return {{"Master", 0}, {"SFX", 1}, {"Music", 2}, {"Ambience", 3}}; }
};

const char* soundGroupName(SoundGroup group);
std::optional<SoundGroup> soundGroupByName(std::string_view name);

class SoundMixer {
 public:
  // At or below -80 dB a group is silent; levels are kept within [-80, +20] dB.
  static constexpr float kSilentDb = -80;
  static constexpr float kMaxDb = 20;
  static constexpr std::size_t kGroupCount = 4;

  // 10^(dB/20), and 0 at or below kSilentDb.
  static float gainOfLevel(float db);

  // Sets a group's level; minus infinity (a slider at 0) means silent. NaN is refused,
  // as is an unknown group name (false).
  bool setLevel(SoundGroup group, float db);
  bool setLevel(std::string_view group, float db);
  float level(SoundGroup group) const { return levels_[index(group)]; }
  std::optional<float> level(std::string_view group) const;

  // A dip the game puts on a group for a while (a voice over the bed), apart from the
  // player's level: 0 dB is none, kept within [-80, 0]; NaN is refused.
  bool setDuck(SoundGroup group, float db);
  float duck(SoundGroup group) const { return ducks_[index(group)]; }

  // The linear gain a voice of `group` gets from the mixer: the group's own level and
  // dip times Master's.
  float gain(SoundGroup group) const;

  // Called after every change so playing voices follow at once.
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  static std::size_t index(SoundGroup g) { return static_cast<std::size_t>(g); }
  std::array<float, kGroupCount> levels_{0, 0, 0, 0};
  std::array<float, kGroupCount> ducks_{0, 0, 0, 0};
  std::function<void()> onChange_;
};

}  // namespace dl
