/*
 * Loads the real project file and checks the layers, tags, collisions and scenes that it names,
 * then feeds small faulty projects to the parser and compares the whole message. The last test
 * goes one step further and reads a real scene with the loaded settings. DIMLIGHT_CONTENT_DIR has
 * to be a string literal, because it is joined to the file name by writing the two side by side.
 */
#include "engine/data/project_settings.h"

#include <gtest/gtest.h>

#include "engine/data/scene_file.h"

namespace {

TEST(ProjectSettings, TheProjectFileNamesLayersTagsCollisionsAndScenes) {
  const dl::ProjectSettingsResult r = dl::loadProjectSettings(DIMLIGHT_CONTENT_DIR "/project.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const dl::ProjectSettings& p = r.settings;
  EXPECT_EQ(p.layerName(0), "Default");
  for (const char* name :
       {"Light", "Player_Light", "Player", "Ground", "Interactable", "UI", "Ignore Raycast", "Creature"}) {
    SCOPED_TRACE(name);
    auto layer = p.layerByName(name);
    // Fatal, because the next line dereferences the layer, and so do the collision checks further
    // down for three of these names.
    ASSERT_TRUE(layer.has_value());
    EXPECT_EQ(p.layerName(*layer), name);
  }
  // 31 is the last valid layer and has no name; 32 is out of range and gives the same empty text.
  EXPECT_EQ(p.layerName(31), "");
  EXPECT_EQ(p.layerName(32), "");
  // Unnamed layers report an empty name, so a plain comparison would find one of them here.
  EXPECT_FALSE(p.layerByName(""));
  for (const char* tag : {"Untagged", "Player", "GameplayFade", "SpawnersHolder", "InspectHolder"})
    EXPECT_TRUE(p.hasTag(tag)) << tag;
  const int light = *p.layerByName("Light"), ground = *p.layerByName("Ground"), player = *p.layerByName("Player");
  EXPECT_FALSE(p.layersCollide(light, ground));
  EXPECT_FALSE(p.layersCollide(ground, light));
  EXPECT_TRUE(p.layersCollide(player, ground));
  // Collisions are symmetric: a pair ignored in one order is ignored in the other. The check is
  // fatal so that a broken table reports one pair and not hundreds.
  for (int a = 0; a < dl::kLayerCount; ++a)
    for (int b = 0; b < dl::kLayerCount; ++b) ASSERT_EQ(p.layersCollide(a, b), p.layersCollide(b, a)) << a << "," << b;
  ASSERT_NE(p.sceneFile("MainMenu"), nullptr);
  ASSERT_NE(p.sceneFile("Level_1"), nullptr);
  EXPECT_EQ(p.sceneFile("Nope"), nullptr);
}

TEST(ProjectSettings, FaultsInTheProjectFileAreNamed) {
  // Water comes first in the text with two layers on 4, yet it is the one blamed: Mud has been
  // taken by then, so layers are not handled in file order.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"layers": {"Default": 0, "Water": 32}})",
       "p.json: layers.Water: expected a layer number from 0 to 31, got 32"},
      {R"({"layers": {"Default": 0, "Water": 4, "Mud": 4}})", "p.json: layers.Water: layer 4 is already named \"Mud\""},
      {R"({"layers": {"Ground": 0}})", "p.json: layers: layer 0 must be \"Default\""},
      {R"({"tags": ["Player", "Player"]})", "p.json: tags[1]: tag \"Player\" is listed twice"},
      {R"({"tags": [""]})", "p.json: tags[0]: expected a tag name, got \"\""},
      {R"({"ignoreCollisions": [["Default", "Water"]]})", "p.json: ignoreCollisions[0]: no layer is named \"Water\""},
      {R"({"ignoreCollisions": [["Default"]]})",
       "p.json: ignoreCollisions[0]: expected a pair of layer names, got [\"Default\"]"},
      {R"({"scenes": {"Level_1": 3}})", "p.json: scenes.Level_1: expected a file path, got 3"},
      {R"({"layer": {}})", "p.json: layer: unknown setting (expected tags, layers, ignoreCollisions or scenes)"},
      {R"([])", "p.json: expected an object with tags, layers and scenes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // "p.json" serves as the label in the messages. The parse result is used unchecked, so each
    // text here has to be valid JSON.
    EXPECT_EQ(dl::parseProjectSettings(dl::parseJsonStrict(c.text).value, "p.json").error, c.error);
  }
}

TEST(ProjectSettings, TheProjectsTestSceneLoadsThroughTheRealProjectFile) {
  const dl::ProjectSettingsResult project = dl::loadProjectSettings(DIMLIGHT_CONTENT_DIR "/project.json");
  ASSERT_TRUE(project.ok()) << project.error;
  dl::AssetLibrary assets(DIMLIGHT_CONTENT_DIR);
  // The project stores scene paths relative to the content folder, so the library resolves the
  // path before it is read.
  dl::ObjectTrees trees = dl::SceneFileReader(project.settings, assets)
                              .readSceneFile(assets.resolve(*project.settings.sceneFile("Test_Data")));
  ASSERT_TRUE(trees.ok()) << trees.error;
  EXPECT_EQ(trees.roots.front()->findChild("Lamp")->layer(), *project.settings.layerByName("Light"));
}

}  // namespace
