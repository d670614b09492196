// Small component types with a field of every kind, a fake sprite asset, and a scratch
// content folder that tests write scene and template files into.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_copy.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_file.h"

namespace dltest {

enum class DoorState { Open, Closed, Locked };

struct FakeSprite {
  static constexpr const char* kAssetKind = "sprite";
  std::string file;
};

// Records the ends of behaviours in a list the test owns.
struct Marker : dl::Behaviour {
  int id = 0;
  std::vector<int>* destroyed = nullptr;
  void onDestroy() override {
    if (destroyed) destroyed->push_back(id);
  }
  static void describe(dl::TypeBuilder<Marker>& t) { t.field("id", &Marker::id); }
};

struct Probe : dl::Behaviour {
  bool flag = false;
  int count = 7;
  std::uint8_t small = 1;
  std::uint32_t big = 0;
  float speed = 1.5f;
  std::string label = "default";
  dl::Vec2 offset{1, 2};
  dl::Vec3 point;
  dl::Color tint;
  DoorState state = DoorState::Closed;
  dl::Handle<dl::SceneObject> target;
  dl::Handle<Marker> marker;
  dl::AssetRef<FakeSprite> sprite;
  dl::AssetRef<dl::ObjectTemplate> spawn;
  dl::Curve curve;
  dl::LayerMask mask;
  std::vector<int> numbers;
  std::vector<dl::Handle<dl::SceneObject>> targets;

  static void describe(dl::TypeBuilder<Probe>& t) {
    t.field("flag", &Probe::flag);
    t.field("count", &Probe::count);
    t.field("small", &Probe::small);
    t.field("big", &Probe::big);
    t.field("speed", &Probe::speed);
    t.field("label", &Probe::label);
    t.field("offset", &Probe::offset);
    t.field("point", &Probe::point);
    t.field("tint", &Probe::tint);
    t.field("state", &Probe::state, {{"Open", 0}, {"Closed", 1}, {"Locked", 2}});
    t.field("target", &Probe::target);
    t.field("marker", &Probe::marker);
    t.field("sprite", &Probe::sprite);
    t.field("spawn", &Probe::spawn);
    t.field("curve", &Probe::curve);
    t.field("mask", &Probe::mask);
    t.field("numbers", &Probe::numbers);
    t.field("targets", &Probe::targets);
  }
};

inline void registerTestTypes() {
  dl::registerType<Marker>("Marker");
  dl::registerType<Probe>("Probe");
}

inline dl::ProjectSettings testProject() {
  dl::ProjectSettings p;
  p.tags = {"Untagged", "Player", "Enemy"};
  p.layerNames[0] = "Default";
  p.layerNames[3] = "Player";
  p.layerNames[7] = "Light";
  p.layerNames[8] = "Player_Light";
  return p;
}

// A context whose content root is a fresh folder, with the test project, the template
// loader and a sprite loader that accepts files whose name starts with "ok".
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() / "dimlight_data_tests" /
           (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ctx.assets.setRoot(root.string());
    ctx.provide(std::make_unique<dl::ProjectSettings>(testProject()));
    dl::registerTemplateLoader(ctx);
    ctx.assets.registerLoader("sprite", [](dl::AssetLibrary&, const std::string& full) {
      if (std::filesystem::path(full).filename().string().rfind("ok", 0) != 0)
        return dl::AssetLoadResult{nullptr, "no such sprite"};
      return dl::AssetLoadResult{std::make_shared<FakeSprite>(FakeSprite{full}), {}};
    });
    ctx.log.setCapture(true);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Writes a file under the content root and returns its full path.
  std::string write(const std::string& name, const std::string& text) {
    const auto path = root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  dl::ObjectTrees read(const std::string& name, const std::string& text) {
    return dl::SceneFileReader(dl::projectSettingsOf(ctx), ctx.assets).readSceneFile(write(name, text));
  }

  std::filesystem::path root;
  dl::EngineContext ctx;
};

}  // namespace dltest
