// The one way input reaches a run's engine, whether it comes from an input script, a
// recording being replayed or the player's devices while recording: each input is
// applied to the input devices (or, for a script's `set`, to the active scene) and, when
// the run records, written to the recording under the frame it went into.
#pragma once

#include <cstdint>
#include <string>

#include "app/input_recording.h"

union SDL_Event;

namespace dl {
class EngineContext;
class InputDevices;
class SceneManager;
}  // namespace dl

namespace dlapp {

class InputFeed {
 public:
  InputFeed(dl::EngineContext& context, dl::InputDevices& devices, dl::SceneManager& scenes)
      : context_(context), devices_(devices), scenes_(scenes) {}

  void recordTo(RecordingWriter* recorder) { recorder_ = recorder; }
  // The frame the next inputs go into (the number of frames run so far).
  void setFrame(std::uint64_t frame) { frame_ = frame; }

  // Returns the error ("" on success); a refused input is not recorded.
  std::string apply(const RecordedInput& input);

  // A player's device event: keys, the mouse and text are turned into inputs (so a
  // recording holds them); everything else goes to the devices as it is.
  void handleDeviceEvent(const SDL_Event& event);

 private:
  dl::EngineContext& context_;
  dl::InputDevices& devices_;
  dl::SceneManager& scenes_;
  RecordingWriter* recorder_ = nullptr;
  std::uint64_t frame_ = 0;
};

}  // namespace dlapp
