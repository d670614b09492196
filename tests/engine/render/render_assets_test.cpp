/*
 * Checks the loaders that turn files on disk into sprites and materials. The fixture gives each
 * test a folder holding one small PNG, points an asset library at it and registers the render
 * loaders, so a test only writes its JSON and asks the library for an asset by path. A path may
 * end in '#name' to pick one frame of a sheet. A failed load gives an empty result and fills an
 * error text, which the tests check as well.
 */
#include "engine/render/render_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace dl {
namespace {

namespace fs = std::filesystem;

class RenderAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps two test programs running at once from deleting each
    // other's files in TearDown.
    root = fs::temp_directory_path() / ("dimlight_render_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    Image img = Image::filled(64, 32, 10, 20, 30);
    std::string error;
    // A fatal failure here makes gtest skip the test body, so no test runs without its PNG.
    ASSERT_TRUE(savePng((root / "art/sheet.png").string(), img, error)) << error;
    library.setRoot(root.string());
    registerRenderAssetLoaders(library);
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

  fs::path root;
  AssetLibrary library;
};

TEST_F(RenderAssets, PngIsAWholeImageSprite) {
  std::string error;
  auto s = library.get<Sprite>("art/sheet.png", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->width, 64);
  // 64 pixels come out as 0.64 units: a bare PNG gets 100 pixels per unit.
  EXPECT_FLOAT_EQ(s->worldSize().x, 0.64f);
  EXPECT_EQ(s->image->at(0, 0)[2], 30);
}

TEST_F(RenderAssets, SheetFramesShareOneImage) {
  // The image is found beside the JSON: the only PNG is art/sheet.png, yet the file says just
  // sheet.png.
  write("art/sheet.json", R"({ "image": "sheet.png", "pixelsPerUnit": 32,
    "frames": { "walk_0": { "rect": [0, 0, 32, 32], "pivot": [0.5, 0] },
                "walk_1": { "rect": [32, 0, 32, 32] } } })");
  std::string error;
  auto a = library.get<Sprite>("art/sheet.json#walk_0", &error);
  auto b = library.get<Sprite>("art/sheet.json#walk_1", &error);
  ASSERT_TRUE(a && b) << error;
  EXPECT_EQ(a->image, b->image);
  EXPECT_EQ(b->x, 32);
  EXPECT_FLOAT_EQ(a->pivot.y, 0);
  EXPECT_FLOAT_EQ(a->worldSize().x, 1);
  float u0, v0, u1, v1;
  b->uvRect(u0, v0, u1, v1);
  // The second frame starts at pixel 32 of 64, so u runs from 32/64 = 0.5 to 64/64 = 1.
  EXPECT_FLOAT_EQ(u0, 0.5f);
  EXPECT_FLOAT_EQ(u1, 1);
}

TEST_F(RenderAssets, BadFilesNameTheFileAndThePlace) {
  struct Case {
    const char* file;
    const char* text;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"a.json", "{ \"image\": \"art/sheet.png\", \"rect\": [0, 0, 65, 10] }", "a.json", "'rect' lies outside"},
      {"b.json", "{ \"image\": \"art/sheet.png\", \"pixelsPerUnit\": \"many\" }", "b.json", "'pixelsPerUnit'"},
      {"c.json", "{ \"image\": \"art/sheet.png\", \"rect\": [0, 0, 3.5, 10] }", "c.json", "whole pixels"},
      {"d.json", "{ \"image\": \"missing.png\" }", "d.json", "missing.png"},
      {"e.json", "{ \"image\": ", "e.json", "not valid JSON"},
      {"f.json", "{ \"image\": \"art/sheet.png\", \"frames\": { \"x\": { \"pivot\": [1] } } }", "f.json#x",
       "frames.x: 'pivot'"},
      {"g.json", "{ \"image\": \"art/sheet.png\", \"frames\": {} }", "g.json#run", "no frame named 'run'"},
  };
  for (const Case& c : cases) {
    write(c.file, c.text);
    // A new string for each case, so a message left by the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(library.get<Sprite>(c.path, &error)) << c.file;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(RenderAssets, MaterialFiles) {
  write("fade.json", R"({ "shader": "dissolve", "floats": { "_Fade": 0.75 } })");
  write("bad.json", R"({ "shader": "glass" })");
  write("worse.json", R"({ "floats": { "_Fade": "half" } })");
  std::string error;
  auto m = library.get<Material>("fade.json", &error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->shader(), MaterialShader::Dissolve);
  EXPECT_FLOAT_EQ(m->getFloat("_Fade"), 0.75f);
  // The file sets only _Fade, so _EdgeWidth has to come from the dissolve material's own defaults.
  EXPECT_TRUE(m->hasFloat("_EdgeWidth"));
  EXPECT_FALSE(library.get<Material>("bad.json", &error));
  EXPECT_NE(error.find("unknown shader 'glass'"), std::string::npos) << error;
  EXPECT_FALSE(library.get<Material>("worse.json", &error));
  EXPECT_NE(error.find("floats._Fade"), std::string::npos) << error;
}

}  // namespace
}  // namespace dl
