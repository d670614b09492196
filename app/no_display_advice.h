// What the program says when it is asked for a window on a machine without a display: why,
// and the commands that still do something useful, written as the player can type them
// from where they are.
#pragma once

#include <string>

namespace dlapp {

// How to start this program again from the current folder: the launcher script when one
// started it ($DIMLIGHT_LAUNCHER), "dimlight" when that name on PATH is this program, else
// the program's path (relative when it lies under the current folder).
std::string commandToRunAgain(const std::string& executable);

// The whole message, one line of reason first. `why` says what is missing ("DISPLAY is not
// set", "the display :1 does not answer").
std::string noDisplayAdvice(const std::string& command, const std::string& why);

}  // namespace dlapp
