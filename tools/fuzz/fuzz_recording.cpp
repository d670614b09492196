// libFuzzer target: any bytes as a recorded run. Reading ends in a recording or in one
// "recording:LINE:" message; a recording that reads keeps its frames and frame times in bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/input_recording.h"
#include "app/run_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dlapp::RecordingReadResult r = dlapp::parseRecording(text, "fuzz.rec");
  if (!r.ok()) {
    if (r.error.rfind("recording:", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const auto& [frame, recorded] : r.recording.frames) {
    if (frame > dlapp::kMaxRecordedFrame) __builtin_trap();
    if (recorded.frameTime &&
        !(*recorded.frameTime > 0 && *recorded.frameTime <= static_cast<float>(dlapp::kMaxFrameTime)))
      __builtin_trap();
  }
  return 0;
}
