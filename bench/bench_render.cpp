// The CPU cost of one 1920x1080 frame: 200 sprites, 20 lights with shadows, 30 blockers,
// a wire and every screen effect on. Runs on an offscreen GL context (llvmpipe here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/render/effects_volume.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light_blocker.h"
#include "engine/render/light_emitter.h"
#include "engine/render/line_drawer.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/view_camera.h"
#include "engine/render/window.h"

namespace {

using namespace dl;

struct BusyRoom {
  EngineContext context;
  Scene scene{"bench", context};

  BusyRoom() {
    scene.create("Camera").add<ViewCamera>().object().setPosition({0, 0, -8});
    std::shared_ptr<Sprite> sheets[4];
    for (int i = 0; i < 4; ++i)
      sheets[i] = Sprite::whole(std::make_shared<Image>(Image::filled(64, 64, 200, std::uint8_t(60 * i), 90)), 32);
    // Four depth layers, one sheet each: background, props, characters, foreground.
    for (int i = 0; i < 200; ++i) {
      SceneObject& o = scene.create("Sprite");
      // 20 is a multiple of 4, so each column of the grid holds a single layer. Layer 0 lies at z
      // 1.5 and layer 3 at -1.5, the nearest to the camera at -8.
      const int layer = i % 4;
      o.setPosition({static_cast<float>(i % 20) * 0.9f - 9, static_cast<float>(i / 20) * 0.7f - 3.5f,
                     1.5f - static_cast<float>(layer)});
      auto& s = o.add<SpriteDrawer>();
      s.sprite = AssetRef<Sprite>{"sheet", sheets[layer]};
      // 3 and 4 share no factor, so every layer contains all three sorting orders.
      s.sortingOrder = i % 3;
      // Eight sprites (0, 25, up to 175) get a dissolve material of their own, so the frame is not
      // all one material.
      if (i % 25 == 0) s.ownMaterial() = Material::dissolve();
    }
    for (int i = 0; i < 20; ++i) {
      SceneObject& o = scene.create("Lamp");
      o.setPosition({static_cast<float>(i % 5) * 3 - 6, static_cast<float>(i / 5) * 2 - 3, 0});
      // Turned 17 degrees further for each lamp, so the ten spots point in different directions.
      o.setEuler({0, 0, static_cast<float>(i * 17)});
      auto& l = o.add<LightEmitter>();
      l.kind = i % 2 ? LightKind::Spot : LightKind::Point;
      l.outerConeAngle = 70;
      l.outerRadius = 4;
      l.intensity = 0.6f;
    }
    for (int i = 0; i < 30; ++i) {
      SceneObject& o = scene.create("Blocker");
      o.setPosition({static_cast<float>(i % 10) * 1.7f - 8, static_cast<float>(i / 10) * 2.5f - 2.5f, 0});
      o.add<LightBlocker>().size = {0.3f, 1.2f};
    }
    auto& wire = scene.create("Wire").add<LineDrawer>();
    // Slightly nearer to the camera than z 0, where the lamps and blockers are.
    wire.positions = {{-2, -1, -0.001f}, {0, 0.5f, -0.001f}, {2, -1, -0.001f}};
    EffectsProfile& fx = scene.create("Volume").add<EffectsVolume>().profile;
    fx.vignette.intensity = 0.4f;
    fx.filmGrain.intensity = 0.3f;
    fx.depthOfField.focusDistance = 3;
    fx.colorAdjustments.saturation = -20;
    fx.motionBlur.intensity = 0.3f;
    fx.lensDistortion.intensity = -0.1f;
    fx.chromaticAberration.intensity = 0.2f;
    scene.start();
  }
};

// The window and renderer shared by the two drawing benchmarks, opened on the first get(). The
// renderer is declared last so that it is destroyed first, while the window it draws with still
// exists.
struct Gl {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  static Gl& get() {
    static Gl gl = [] {
      // Must come before the window opens, as SDL reads it when its video part starts. The 0 keeps
      // a driver already chosen in the environment.
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      Gl g;
      std::string error;
      WindowSettings ws;
      ws.width = 1920;
      ws.height = 1080;
      // With vsync on, waiting for the display could be counted as frame cost.
      ws.vsync = false;
      g.window = Window::open(ws, error);
      // On failure the renderer stays null, and each benchmark that draws checks for that. The
      // attempt is not repeated, since gl is static.
      if (g.window) g.renderer = GlRenderer::create(1920, 1080, error);
      if (!g.renderer) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
      return g;
    }();
    return gl;
  }
};

void BM_BuildFrame(benchmark::State& state) {
  BusyRoom room;
  // Builder and frame live outside the loop, so any storage they keep is reused from one iteration
  // to the next.
  FrameBuilder builder;
  FrameData frame;
  for (auto _ : state) {
    builder.build(room.scene, {1920, 1080}, frame);
    benchmark::DoNotOptimize(frame.vertices.data());
  }
  state.counters["batches"] = static_cast<double>(frame.batches.size());
  state.counters["lights"] = frame.lightCount();
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// Building plus every GL call of the frame, without waiting for the rasteriser.
void BM_BuildAndSubmitFrame(benchmark::State& state) {
  Gl& gl = Gl::get();
  if (!gl.renderer) return state.SkipWithError("no offscreen GL context");
  BusyRoom room;
  for (auto _ : state) {
    gl.renderer->render(room.scene);
    state.PauseTiming();
    // Waits for the drawing with the clock stopped. Without it, unfinished frames could pile up
    // and a later render() would be charged for the wait.
    gl.renderer->finish();
    state.ResumeTiming();
  }
  const RenderStats& s = gl.renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["batches"] = s.batches;
  state.counters["shadowed_lights"] = s.shadowedLights;
}
// A fixed count, because the library would otherwise repeat until the timed part alone fills its
// minimum time, with the untimed finish() added to every round.
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

// The whole frame including the software rasteriser's work (a GPU does this part).
void BM_FrameOnSoftwareRasteriser(benchmark::State& state) {
  Gl& gl = Gl::get();
  if (!gl.renderer) return state.SkipWithError("no offscreen GL context");
  BusyRoom room;
  for (auto _ : state) {
    gl.renderer->render(room.scene);
    gl.renderer->finish();
  }
}
// Measured by wall clock, since a software rasteriser may work on threads of its own, whose time
// the main thread's CPU clock doesn't see.
BENCHMARK(BM_FrameOnSoftwareRasteriser)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
