// libFuzzer target: any bytes as a scene file. Reading must end in a scene or in one
// message, never in a crash, a leak or a hang; a scene that reads is also started, run
// for a frame, dumped and read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_copy.h"
#include "engine/core/type_registry.h"
#include "engine/data/field_access.h"
#include "engine/data/json_reader.h"
#include "engine/data/project_settings.h"
#include "engine/data/scene_file.h"
#include "engine/data/scene_loader.h"

namespace {

enum class Mood { Calm, Uneasy, Afraid };

}  // namespace

// Named once here, so a list of them has the names too.
template <>
struct dl::EnumNames<Mood> {
  static std::vector<dl::EnumEntry> entries() { return {{"Calm", 0}, {"Uneasy", 1}, {"Afraid", 2}}; }
};

namespace {

struct Image {
  static constexpr const char* kAssetKind = "sprite";
};

struct Target : dl::Behaviour {
  int id = 0;
  static void describe(dl::TypeBuilder<Target>& t) { t.field("id", &Target::id); }
};

// A field of every kind.
struct Everything : dl::Behaviour {
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  std::uint32_t big = 0;
  std::int16_t shortInt = 0;
  float speed = 0;
  std::string label;
  dl::Vec2 offset;
  dl::Vec3 point;
  dl::Color tint;
  Mood mood = Mood::Calm;
  dl::Handle<dl::SceneObject> object;
  dl::Handle<Target> target;
  dl::AssetRef<Image> image;
  dl::AssetRef<dl::ObjectTemplate> spawn;
  dl::Curve curve;
  dl::LayerMask mask;
  std::vector<float> numbers;
  std::vector<dl::Handle<Target>> targets;
  std::vector<Mood> moods;
  static void describe(dl::TypeBuilder<Everything>& t) {
    t.field("flag", &Everything::flag);
    t.field("count", &Everything::count);
    t.field("small", &Everything::small);
    t.field("big", &Everything::big);
    t.field("shortInt", &Everything::shortInt);
    t.field("speed", &Everything::speed);
    t.field("label", &Everything::label);
    t.field("offset", &Everything::offset);
    t.field("point", &Everything::point);
    t.field("tint", &Everything::tint);
    t.field("mood", &Everything::mood);
    t.field("object", &Everything::object);
    t.field("target", &Everything::target);
    t.field("image", &Everything::image);
    t.field("spawn", &Everything::spawn);
    t.field("curve", &Everything::curve);
    t.field("mask", &Everything::mask);
    t.field("numbers", &Everything::numbers);
    t.field("targets", &Everything::targets);
    t.field("moods", &Everything::moods);
  }
};

struct World {
  dl::EngineContext ctx;
  std::filesystem::path root;

  World() {
    dl::registerType<Target>("Target");
    dl::registerType<Everything>("Everything");
    root = std::filesystem::temp_directory_path() / "dimlight_fuzz_content";
    std::filesystem::create_directories(root / "templates");
    // A good template, a broken one and one that needs itself.
    std::ofstream(root / "templates/moth.json")
        << R"({"object": {"name": "Moth", "children": [{"name": "Wing", "components": [{"type": "Target"}]}],
               "components": [{"type": "Everything", "fields": {"target": "Moth/Wing"}}]}})";
    std::ofstream(root / "templates/bad.json") << R"({"object": {"name": "Bad", "layer": "Nowhere"}})";
    std::ofstream(root / "templates/loop.json") << R"({"object": {"name": "Loop", "template": "templates/loop.json"}})";
    ctx.assets.setRoot(root.string());
    dl::ProjectSettings project;
    project.tags = {"Untagged", "Player"};
    project.layerNames[3] = "Player";
    project.layerNames[7] = "Light";
    ctx.provide(std::make_unique<dl::ProjectSettings>(project));
    dl::registerTemplateLoader(ctx);
    ctx.assets.registerLoader("sprite", [](dl::AssetLibrary&, const std::string& path) {
      if (path.ends_with(".png")) return dl::AssetLoadResult{std::make_shared<Image>(), {}};
      return dl::AssetLoadResult{nullptr, "not an image"};
    });
    ctx.log.setSink([](std::string_view) {});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dl::JsonReadResult doc = dl::parseJsonStrict(text);
  if (!doc.ok()) return 0;
  (void)dl::parseProjectSettings(doc.value, "fuzz");
  const dl::SceneFileReader reader(dl::projectSettingsOf(world.ctx), world.ctx.assets);
  (void)reader.readTemplate(doc.value, "fuzz");
  dl::ObjectTrees trees = reader.readScene(doc.value, "fuzz");
  if (!trees.ok()) return 0;
  auto scene = dl::assembleScene("Fuzz", std::move(trees.roots), world.ctx);
  scene->tick(1 / 60.0f);
  const dl::Json dumped = dl::dumpScene(*scene, dl::projectSettingsOf(world.ctx));
  // What the dump writes must read back. The one known exception: references inside
  // same-named copies of a template dump as the same path, which then reads as ambiguous.
  dl::ObjectTrees again = reader.readScene(dl::parseJsonStrict(dumped.dump()).value, "dump");
  if (!again.ok() && again.error.find("is ambiguous") == std::string::npos) __builtin_trap();
  // Each input starts from an empty asset cache, as a fresh run of the game would.
  world.ctx.assets.clear();
  return 0;
}
