// The sound libraries print their own errors on standard error when a machine has no sound
// card: a dozen lines before the game's one-line notice that it plays silently. Unless the
// player asks for them (--verbose), they are kept quiet.
#pragma once

namespace dlapp {

// Call before the sound device is opened. Leaves a log level the player set alone.
void quietSoundLibraries();

}  // namespace dlapp
