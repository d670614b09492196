/*
 * Checks how shake settings are read from JSON, first from strings and then through the asset
 * library. A successful parse overrides the defaults with the keys present; a failed one yields an
 * empty result and an error text that names the key at fault. The loader test writes real files to
 * the temporary directory and expects the file name in front of the same kind of message.
 */
#include "engine/shake/shake_preset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

TEST(ShakePreset, ReadsEveryKeyAndKeepsDefaultsForMissingOnes) {
  std::string error;
  const auto p = dl::parseShakeParams(R"({
      // level data may carry comments
      "strength": 2, "rotationInfluence": [0, 0, 3],
      "layers": [{"frequency": 12, "amplitude": 1}, {"frequency": 30}],
      "attack": 0.2, "decay": 1})",
                                      error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->strength, 2.0f);
  EXPECT_EQ(p->rotationInfluence, (dl::Vec3{0, 0, 3}));
  EXPECT_EQ(p->positionInfluence, dl::ShakeParams{}.positionInfluence);
  ASSERT_EQ(p->layers.size(), 2u);
  EXPECT_EQ(p->layers[1].frequency, 30.0f);
  EXPECT_EQ(p->layers[1].amplitude, 1.0f);
  // Attack 0.2 plus decay 1 gives 1.2, so the hold time missing from the text must default to 0.
  EXPECT_FLOAT_EQ(p->envelope.length(), 1.2f);
}

struct BadPreset {
  const char* text;
  const char* error;
};

class ShakePresetErrors : public ::testing::TestWithParam<BadPreset> {};

TEST_P(ShakePresetErrors, NameTheKeyAtFault) {
  std::string error;
  EXPECT_FALSE(dl::parseShakeParams(GetParam().text, error));
  // Only a fragment is searched for, so the wording around it may change without breaking the
  // cases.
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShakePresetErrors,
    ::testing::Values(BadPreset{R"({"strength": "high"})", "'strength' must be a number"},
                      BadPreset{R"({"decay": -1})", "'decay' is out of range"},
                      BadPreset{R"({"layers": [{"frequency": 1}, {"frequency": true}]})", "'layers[1].frequency'"},
                      BadPreset{R"({"layers": [{"freq": 1}]})", "unknown key 'layers[0].freq'"},
                      BadPreset{R"({"positionInfluence": [1, 2]})", "'positionInfluence' must be a list of 3"},
                      BadPreset{R"({"strenght": 1})", "unknown key 'strenght'"},
                      BadPreset{R"([1, 2])", "top level must be an object"},
                      BadPreset{R"({"strength": 1,)", "not valid JSON"}));

TEST(ShakePreset, TheAssetLoaderReportsTheFileItCouldNotRead) {
  const std::string dir = ::testing::TempDir();
  {
    // Each stream is a temporary destroyed at the end of its statement, which flushes and closes
    // the file before the library reads it.
    std::ofstream(dir + "/creature.shake.json") << R"({"strength": 0.5})";
    std::ofstream(dir + "/broken.shake.json") << R"({"attack": null})";
  }
  dl::AssetLibrary assets(dir);
  dl::registerShakeAssets(assets);
  std::string error;
  auto good = assets.get<dl::ShakePreset>("creature.shake.json", &error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->params.strength, 0.5f);
  auto bad = assets.get<dl::ShakePreset>("broken.shake.json", &error);
  // A null value is an error, unlike a missing key, which keeps its default.
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("broken.shake.json: 'attack' must be a number"), std::string::npos) << error;
  std::remove((dir + "/creature.shake.json").c_str());
  std::remove((dir + "/broken.shake.json").c_str());
}

}  // namespace
