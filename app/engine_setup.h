// Puts every engine subsystem into a context in the order the frame needs them: input
// first (its phase must run before any other system's), then physics, tweens, animation,
// shakes and sound, with the asset loaders of each and the project's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"

namespace dl {
class EngineContext;
}

namespace dlapp {

struct EngineSetup {
  std::string contentDir;
  dl::AudioDeviceKind audio = dl::AudioDeviceKind::Default;
  // Where the player's settings live; unset: $XDG_CONFIG_HOME/dimlight or ~/.config/dimlight.
  std::optional<std::string> settingsDir;
};

// The connected output device whose key (game::settings::deviceKey) is `key`, or "".
std::string chosenOutputDevice(std::int32_t key);

// Returns the error ("" on success): a missing or malformed project file. The sound
// plays on the output device the player chose, while it is connected.
std::string installEngine(dl::EngineContext& context, const EngineSetup& setup);

}  // namespace dlapp
