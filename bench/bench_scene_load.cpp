// Loading a scene file of 2,000 objects with 4 components each: reading, strict parsing,
// building the detached trees, resolving references and starting the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/data/json_reader.h"
#include "engine/data/scene_loader.h"

namespace {

// The field names given in describe() are the keys makeScene writes under "fields", for this type
// and the three below; a rename has to be made in both places.
struct Glow : dl::Component {
  float intensity = 1;
  float radius = 2;
  dl::Color tint;
  dl::LayerMask mask;
  static void describe(dl::TypeBuilder<Glow>& t) {
    t.field("intensity", &Glow::intensity);
    t.field("radius", &Glow::radius);
    t.field("tint", &Glow::tint);
    t.field("mask", &Glow::mask);
  }
};

struct Sway : dl::Behaviour {
  dl::Curve curve;
  float speed = 1;
  std::string label;
  static void describe(dl::TypeBuilder<Sway>& t) {
    t.field("curve", &Sway::curve);
    t.field("speed", &Sway::speed);
    t.field("label", &Sway::label);
  }
};

// Both handles are written in the scene as an object path, one standing for the object and the
// other for the Glow on it, so loading has references to resolve.
struct Link : dl::Behaviour {
  dl::Handle<dl::SceneObject> target;
  dl::Handle<Glow> glow;
  int order = 0;
  static void describe(dl::TypeBuilder<Link>& t) {
    t.field("target", &Link::target);
    t.field("glow", &Link::glow);
    t.field("order", &Link::order);
  }
};

struct Bounds : dl::Component {
  dl::Vec2 size{1, 1};
  dl::Vec2 offset;
  bool solid = true;
  static void describe(dl::TypeBuilder<Bounds>& t) {
    t.field("size", &Bounds::size);
    t.field("offset", &Bounds::offset);
    t.field("solid", &Bounds::solid);
  }
};

// 100 rooms of 20 objects; every object links to the previous one's light.
std::string makeScene() {
  dl::Json rooms = dl::Json::array();
  for (int r = 0; r < 100; ++r) {
    dl::Json room = {{"name", "Room" + std::to_string(r)}, {"components", dl::Json::array()}};
    dl::Json children = dl::Json::array();
    // Nineteen children and the room itself make 20 objects, and 100 rooms make 2,000.
    for (int i = 0; i < 19; ++i) {
      const std::string name = "Thing" + std::to_string(i);
      // A path from the scene's root: in room 3, Thing0 gets "Room3" and Thing5 gets
      // "Room3/Thing4".
      const std::string previous = "Room" + std::to_string(r) + (i == 0 ? "" : "/Thing" + std::to_string(i - 1));
      // In these nested braces a list made up of pairs that each start with a string becomes an
      // object, and other lists become arrays. So the curve's {0, 0}, {1, 1}, {2, 0} stays an
      // array of points.
      children.push_back(
          {{"name", name},
           {"position", {i, r}},
           {"components",
            {{{"type", "BenchGlow"}, {"fields", {{"intensity", 0.5}, {"tint", {1, 0.5, 0.2}}, {"mask", {"Default"}}}}},
             {{"type", "BenchSway"}, {"fields", {{"curve", {{0, 0}, {1, 1}, {2, 0}}}, {"label", name}}}},
             {{"type", "BenchLink"}, {"fields", {{"target", previous}, {"glow", previous}, {"order", i}}}},
             {{"type", "BenchBounds"}, {"fields", {{"size", {2, 1}}, {"solid", i % 2 == 0}}}}}}});
    }
    // The rooms carry the same four components, mostly with default fields. Every room links to
    // Room0, and Room0 to itself.
    room["components"] = {{{"type", "BenchGlow"}},
                          {{"type", "BenchSway"}},
                          {{"type", "BenchLink"}, {"fields", {{"target", "Room0"}}}},
                          {{"type", "BenchBounds"}}};
    room["children"] = std::move(children);
    rooms.push_back(std::move(room));
  }
  // An indent of 1 puts line breaks and spaces into the text, which the parsers then have to skip
  // as well.
  return dl::Json{{"objects", std::move(rooms)}}.dump(1);
}

void BM_LoadScene2000Objects(benchmark::State& state) {
  dl::registerType<Glow>("BenchGlow");
  dl::registerType<Sway>("BenchSway");
  dl::registerType<Link>("BenchLink");
  dl::registerType<Bounds>("BenchBounds");
  const auto file = std::filesystem::temp_directory_path() / "dimlight_bench_scene.scene.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // first load.
  std::ofstream(file) << makeScene();
  dl::EngineContext ctx;
  for (auto _ : state) {
    // The result goes out of scope in each iteration, so the time includes destroying the loaded
    // scene.
    dl::SceneLoadResult r = dl::loadScene("Bench", file.string(), ctx);
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      // SkipWithError doesn't leave the loop by itself. Breaking instead of returning lets the
      // file be removed below.
      break;
    }
    benchmark::DoNotOptimize(r.scene.get());
  }
  // Written by hand; it has to follow the room and child counts in makeScene.
  state.counters["objects"] = 2000;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

// The same text parsed from memory. Set against the full load, it shows how much of that is
// parsing.
void BM_StrictParseOnly(benchmark::State& state) {
  const std::string text = makeScene();
  for (auto _ : state) {
    dl::JsonReadResult r = dl::parseJsonStrict(text);
    benchmark::DoNotOptimize(r.value);
  }
}
BENCHMARK(BM_StrictParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The plain library parser on the same text, as a measure for the strict one. The arguments mean
// no callback, exceptions on errors, and comments allowed.
void BM_LibraryParseForReference(benchmark::State& state) {
  const std::string text = makeScene();
  for (auto _ : state) benchmark::DoNotOptimize(dl::Json::parse(text, nullptr, true, true));
}
BENCHMARK(BM_LibraryParseForReference)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
