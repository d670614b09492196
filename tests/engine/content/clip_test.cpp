// Every sound the level data names: it decodes, it is mono 44.1 kHz, its length is what the
// game expects, it never clips, it is not silent, and a loop runs into its own start cleanly.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One clip and the limits it must meet; both ends of the length range are allowed. The loops flag
// turns on the seam check, so a looping file marked false would pass even with a jump at its seam.
struct ClipCase {
  const char* file;  // under content/sounds
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// The test reads this table, not the folder or the level data, so a new sound is checked once it
// has a row here.
const ClipCase kClips[] = {
    {"player/footstep_0.wav", 0.1, 0.6, false},
    {"player/footstep_1.wav", 0.1, 0.6, false},
    {"player/footstep_2.wav", 0.1, 0.6, false},
    {"player/footstep_3.wav", 0.1, 0.6, false},
    {"player/heartbeat.wav", 0.4, 1.0, false},
    {"player/breathing_loop.wav", 2.0, 8.0, true},
    {"player/flashlight_click.wav", 0.05, 0.4, false},
    {"player/ladder_step.wav", 0.1, 0.8, false},
    {"items/battery_pickup.wav", 0.2, 1.0, false},
    {"items/item_pickup.wav", 0.2, 1.0, false},
    {"doors/door_open.wav", 0.5, 2.5, false},
    {"doors/door_close.wav", 0.4, 2.0, false},
    {"doors/door_locked.wav", 0.2, 1.2, false},
    {"doors/door_unlock.wav", 0.3, 1.5, false},
    {"doors/locker_open.wav", 0.3, 1.5, false},
    {"doors/locker_close.wav", 0.3, 1.5, false},
    {"environment/light_switch.wav", 0.05, 0.4, false},
    {"environment/water_drip.wav", 0.2, 1.0, false},
    {"environment/plank_drop.wav", 0.4, 2.0, false},
    {"environment/crate_scrape_loop.wav", 1.0, 6.0, true},
    {"scares/sound_scare_sting.wav", 1.5, 6.0, false},
    {"scares/jumpscare_scream.wav", 0.8, 3.0, false},
    {"telephone/ring_loop.wav", 3.0, 8.0, true},
    {"telephone/line_static_loop.ogg", 2.0, 10.0, true},
    {"telephone/receiver_pickup.wav", 0.2, 1.0, false},
    {"telephone/receiver_putdown.wav", 0.2, 1.2, false},
    {"telephone/voice_0.wav", 0.3, 1.2, false},
    {"telephone/voice_1.wav", 0.3, 1.2, false},
    {"telephone/voice_2.wav", 0.3, 1.2, false},
    {"telephone/voice_3.wav", 0.3, 1.2, false},
    {"telephone/voice_4.wav", 0.3, 1.2, false},
    {"telephone/voice_5.wav", 0.3, 1.2, false},
    {"telephone/voice_6.wav", 0.3, 1.2, false},
    {"telephone/voice_7.wav", 0.3, 1.2, false},
    {"telephone/voice_8.wav", 0.3, 1.2, false},
    {"telephone/voice_9.wav", 0.3, 1.2, false},
    {"creature/growl.wav", 1.0, 4.0, false},
    {"creature/roar.wav", 1.0, 4.0, false},
    {"creature/footstep.wav", 0.2, 1.0, false},
    {"puzzles/spark.wav", 0.2, 1.2, false},
    {"puzzles/breaker_lever.wav", 0.3, 1.5, false},
    {"puzzles/electric_buzz_loop.wav", 1.0, 6.0, true},
    {"puzzles/console_beep.wav", 0.05, 0.5, false},
    {"puzzles/switch_click.wav", 0.05, 0.4, false},
    {"elevator/running_loop.ogg", 3.0, 12.0, true},
    {"elevator/gear_loop.ogg", 2.0, 8.0, true},
    {"ui/menu_start.wav", 1.0, 4.0, false},
    {"flashback/memory_0.ogg", 2.0, 10.0, false},
    {"flashback/memory_1.ogg", 2.0, 10.0, false},
    {"flashback/memory_2.ogg", 2.0, 10.0, false},
    {"ambience/menu_loop.ogg", 15.0, 40.0, true},
    {"ambience/level_loop.ogg", 15.0, 40.0, true},
};

struct Decoded {
  std::string error;
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;
};

// Reads a whole file as interleaved floats. A failed open is reported through error, with channels
// and rate at 0 and no samples, so the caller must look at error first.
Decoded decode(const std::string& path) {
  Decoded d;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    // There is no handle to ask after a failed open, so sf_strerror(nullptr) is used to get the
    // reason.
    d.error = path + ": " + sf_strerror(nullptr);
    return d;
  }
  d.channels = info.channels;
  d.rate = info.samplerate;
  d.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_count_t got = sf_readf_float(f, d.samples.data(), info.frames);
  // Cuts the buffer to the frames really read; otherwise a short read would leave a tail of zeros
  // that adds to the length and hides the true last sample from the seam check.
  d.samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
  sf_close(f);
  return d;
}

// A loop is clean when the step from its last sample to its first is no bigger than the
// steps inside it usually are.
bool seamIsClean(const std::vector<float>& x, double* seam, double* typical) {
  // The typical step is the root mean square of the differences between neighbours. It needs at
  // least two samples, since the sum is divided by size - 1.
  double sum = 0.0;
  for (size_t i = 1; i < x.size(); ++i) sum += double(x[i] - x[i - 1]) * double(x[i] - x[i - 1]);
  *typical = std::sqrt(sum / double(x.size() - 1));
  *seam = std::fabs(double(x.front()) - double(x.back()));
  // The 0.002 keeps a nearly still loop, whose typical step is close to zero, from failing on a
  // tiny jump.
  return *seam <= 4.0 * *typical + 0.002;
}

TEST(ContentClips, EveryClipDecodesWithinItsLengthWithoutClippingAndLoopsCleanly) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.file);
    Decoded d = decode(std::string(DIMLIGHT_CONTENT_DIR) + "/sounds/" + c.file);
    // A failed ASSERT ends the whole test, so the clips after it go unchecked; EXPECT failures let
    // the loop go on.
    ASSERT_EQ(d.error, "");
    // Mono, so the audio layer can place every clip in the world.
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, 44100);
    ASSERT_FALSE(d.samples.empty());
    // Counts samples as frames, which holds for mono; a stereo file would read as twice its length
    // besides failing the channel check.
    double seconds = double(d.samples.size()) / d.rate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    float peak = 0.0f;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    // 0.95 is about -0.45 dBFS and 0.05 about -26 dBFS.
    EXPECT_LT(peak, 0.95f) << "peak " << 20 * std::log10(peak) << " dBFS";
    EXPECT_GT(peak, 0.05f) << "nearly silent";
    if (c.loops) {
      double seam = 0, typical = 0;
      EXPECT_TRUE(seamIsClean(d.samples, &seam, &typical)) << "seam step " << seam << ", typical " << typical;
    }
  }
}

TEST(ContentClips, SeamCheckCatchesALoopThatEndsAwayFromItsStart) {
  // The ramp climbs by 0.0005 a sample, so the limit is 4 * 0.0005 + 0.002 = 0.004, and the jump
  // from 0.4995 back to 0 is far over it.
  std::vector<float> ramp;
  for (int i = 0; i < 1000; ++i) ramp.push_back(0.5f * float(i) / 1000.0f);
  double seam = 0, typical = 0;
  EXPECT_FALSE(seamIsClean(ramp, &seam, &typical));
  // Ten whole cycles, so the last sample lies one ordinary step before the first: the seam is
  // about 0.031 against a limit of about 0.09.
  std::vector<float> wave;
  for (int i = 0; i < 1000; ++i) wave.push_back(0.5f * float(std::sin(2 * M_PI * 10 * i / 1000.0)));
  EXPECT_TRUE(seamIsClean(wave, &seam, &typical));
}

}  // namespace
