// The telephone's code must be heard, not only read in the captions: Level_1's own mix
// (the digits over the ducked line static and the building's bed, as the listener at the
// camera hears them) is rendered, and an offline speech recogniser is asked which digit
// it hears in each. Also measured: how far each digit stands above what plays under it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_measure.h"
#include "engine/core/scene.h"
#include "game/Scripts/Levels/Level_1/TelephonePuzzle/Telephone.h"
#include "support/game_world.h"

namespace dltest {
namespace {

constexpr int kRate = 48000;
constexpr int kFramesPerStep = kRate / 60;

// Mono 16 kHz for the recogniser: both channels averaged, low-passed under 8 kHz by a
// windowed sinc, every third sample kept.
std::vector<std::int16_t> toSpeechRate(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  constexpr int kHalf = 24;
  std::array<double, 2 * kHalf + 1> taps{};
  double sum = 0;
  for (int t = -kHalf; t <= kHalf; ++t) {
    const double x = t / 3.0 * 0.9;  // cutoff 0.9 of the new Nyquist
    const double sinc = t == 0 ? 1 : std::sin(M_PI * x) / (M_PI * x);
    taps[static_cast<std::size_t>(t + kHalf)] = sinc * (0.5 + 0.5 * std::cos(M_PI * t / (kHalf + 1)));
    sum += taps[static_cast<std::size_t>(t + kHalf)];
  }
  std::vector<std::int16_t> out;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = from; i < to && i < frames; i += 3) {
    double v = 0;
    for (int t = -kHalf; t <= kHalf; ++t) {
      const auto j = static_cast<std::ptrdiff_t>(i) + t;
      if (j < 0 || static_cast<std::size_t>(j) >= frames) continue;
      v += taps[static_cast<std::size_t>(t + kHalf)] * 0.5 *
           (stereo[2 * static_cast<std::size_t>(j)] + stereo[2 * static_cast<std::size_t>(j) + 1]);
    }
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v / sum, -1.0, 1.0) * 32767)));
  }
  return out;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& s, int rate) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(bytes));
}

#ifdef DIMLIGHT_POCKETSPHINX
// The digit the recogniser hears in a file, held to one spoken digit; -1 for none.
int recognisedDigit(const std::string& wav, const std::string& grammar) {
  const std::string command = std::string(DIMLIGHT_POCKETSPHINX) + " -infile '" + wav + "' -jsgf '" + grammar +
                              "' -logfn /dev/null 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) text += buf;
  pclose(p);
  static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  for (int d = 0; d < 10; ++d)
    if (text.find(kWords[d]) != std::string::npos) return d;
  if (text.find("oh") != std::string::npos) return 0;
  return -1;
}
#endif

// One reading of the digits 0 to 9 in Level_1, rendered as the listener hears it. The
// game is the same on every run, so a second reading with the voice at volume 0 holds,
// sample for sample, exactly what plays under the digits.
class Reading {
 public:
  explicit Reading(bool voiceHeard) : world(DIMLIGHT_CONTENT_DIR, dl::AudioDeviceKind::Loopback) {
    world.load("Level_1");
    phone = world.scene().find("Office/Telephone")->find<game::Telephone>();
    if (!voiceHeard) world.scene().find("Office/Telephone/Voice")->find<dl::SoundSource>()->volume = 0;
    // As a player would: the office light switched on (its scare starts the telephone),
    // then to the telephone once it rings, the camera settled on it, and the receiver up.
    dl::SceneObject* player = world.scene().find("Player");
    player->setPosition({world.scene().find("Office/LightSwitch")->position().x, 0, 0});
    step(60);
    pressInteract();
    step(150);
    rang = phone->allowInteraction;
    player->setPosition({phone->object().position().x - 0.5f, 0, 0});
    step(60);
    phone->codeDigits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    pressInteract();
    pickedUp = phone->isUsing;
    step(static_cast<int>((phone->timeDelay * 10 + 0.6f) * 60));
  }

  GameWorld world;
  game::Telephone* phone = nullptr;
  bool rang = false, pickedUp = false;
  std::vector<float> mix;  // stereo, 48 kHz
  std::vector<std::size_t> digitStarts;

 private:
  // Runs frames with the mix rendered as they go; notes where each digit starts.
  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      const std::uint64_t before = world.audio->playedCount();
      world.frame();
      const auto started = static_cast<std::size_t>(world.audio->playedCount() - before);
      const auto& log = world.audio->played();
      for (std::size_t k = log.size() - std::min(log.size(), started); k < log.size(); ++k)
        if (log[k].source == "Office/Telephone/Voice") digitStarts.push_back(mix.size() / 2);
      const std::vector<float> out = world.audio->render(kFramesPerStep);
      mix.insert(mix.end(), out.begin(), out.end());
    }
  }
  void pressInteract() {
    world.devices->press("<Keyboard>/e");
    step(1);
    world.devices->release("<Keyboard>/e");
    step(1);
  }
};

double loudness(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  to = std::min(to, stereo.size() / 2);
  return dl::loudnessOf(std::vector<float>(stereo.begin() + static_cast<std::ptrdiff_t>(2 * from),
                                           stereo.begin() + static_cast<std::ptrdiff_t>(2 * to)),
                        2, kRate);
}

TEST(HeardCode, EightOfTenDigitsAreRecognisedInTheGamesMixAndStandTenLuClear) {
  const Reading full(true), under(false);
  ASSERT_TRUE(full.rang && full.pickedUp);
  ASSERT_EQ(full.digitStarts.size(), 10u) << "one reading of the ten digits";
  ASSERT_EQ(under.digitStarts, full.digitStarts) << "the two runs must be the same game";
  ASSERT_EQ(under.mix.size(), full.mix.size());
  std::vector<float> voiceAlone(full.mix.size());
  for (std::size_t i = 0; i < voiceAlone.size(); ++i) voiceAlone[i] = full.mix[i] - under.mix[i];
  const auto window = static_cast<std::size_t>(full.phone->timeDelay * kRate);

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dimlight-heard-code";
  std::filesystem::create_directories(dir);
  const std::string grammar = (dir / "digit.gram").string();
  std::ofstream(grammar) << "#JSGF V1.0;\ngrammar digit;\npublic <digit> = zero | oh | one | two | three | four | "
                            "five | six | seven | eight | nine ;\n";
  int recognised = 0;
  for (int d = 0; d < 10; ++d) {
    const std::size_t at = full.digitStarts[static_cast<std::size_t>(d)];
    const double voice = loudness(voiceAlone, at, at + window), beneath = loudness(under.mix, at, at + window);
    EXPECT_GE(voice - beneath, 10) << "digit " << d << ": " << voice << " LUFS over " << beneath;
    int heard = -2;
#ifdef DIMLIGHT_POCKETSPHINX
    const std::string wav = (dir / ("digit_" + std::to_string(d) + ".wav")).string();
    const std::size_t lead = kRate / 10;  // a little of the line before the digit
    writeWav(wav, toSpeechRate(full.mix, at - lead, at + window), 16000);
    heard = recognisedDigit(wav, grammar);
    if (heard == d) ++recognised;
#endif
    std::printf("digit %d: %.1f LUFS, %.1f LU over what plays under it (%.1f LUFS); heard as %d\n", d, voice,
                voice - beneath, beneath, heard);
  }
#ifdef DIMLIGHT_POCKETSPHINX
  std::printf("recognised %d of 10\n", recognised);
  EXPECT_GE(recognised, 8);
#else
  GTEST_SKIP() << "pocketsphinx_continuous was not found when the build was configured (scripts/setup installs it)";
#endif
}

}  // namespace
}  // namespace dltest
