#include "app/library_chatter.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace dlapp {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietSoundLibraries() {
  // OpenAL Soft reads its log level once, when its first device opens.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // OpenAL Soft loads the same libasound, so one handler quiets both.
  snd_lib_error_set_handler(ignoreAlsaMessage);
}

}  // namespace dlapp
