// UI costs per frame for a busy menu: 60 buttons with labels, 20 sliders and a wrapped
// paragraph on one screen canvas. The pointer phase (layout, hit test, hover) and the
// draw list (layout plus every quad and glyph) are timed separately; the world pointer
// over 200 colliders is timed on its own.
#include <benchmark/benchmark.h>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_projection.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/world_pointer.h"

namespace {

// The context is declared before the scene because members are built in order: the scene takes it
// at construction and is destroyed first.
struct BusyMenu {
  dl::EngineContext ctx;
  dl::Scene scene{"bench", ctx};
  dl::SceneObject& canvas = scene.create("Canvas");

  BusyMenu() {
    canvas.add<dl::UiCanvas>();
    for (int i = 0; i < 80; ++i) {
      dl::SceneObject& o = scene.create("Control", &canvas);
      auto& r = o.add<dl::UiRect>();
      r.anchorMin = r.anchorMax = {0, 0};
      // Six columns, 300 apart, with rows 70 apart; the integer division picks the row. Control 7
      // lands in column 1, row 1, at (450, 130), and the last one, 79, at (450, 970).
      r.anchoredPosition = {150.0f + 300.0f * static_cast<float>(i % 6), 60.0f + 70.0f * static_cast<float>(i / 6)};
      r.size = {260, 56};
      if (i < 60) {
        o.add<dl::UiButton>();
        dl::SceneObject& label = scene.create("Label", &o);
        auto& lr = label.add<dl::UiRect>();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.size = {0, 0};
        auto& t = label.add<dl::UiText>();
        t.text = "Button " + std::to_string(i);
        t.fontSize = 28;
        t.align = dl::TextAlign::Center;
      } else {
        o.add<dl::UiSlider>().value = 0.5f;
      }
    }
    dl::SceneObject& para = scene.create("Paragraph", &canvas);
    para.add<dl::UiRect>().size = {1200, 400};
    para.add<dl::UiText>().text =
        "Beware the shadows, for they feed upon your mind. Stay bathed in light to safeguard your sanity. "
        "%cL %cE %c: the console shows its markers exactly as written.";
    // Started only once the whole menu exists. The constructor runs before the timed loops, so
    // building it is not measured.
    scene.start();
  }
};

void BM_UiPointerPhase(benchmark::State& state) {
  BusyMenu m;
  dl::UiSystem& ui = dl::UiSystem::of(m.scene);
  dl::UiInputFrame in;
  in.hasPointer = true;
  in.windowSize = {1920, 1080};
  float x = 0;
  for (auto _ : state) {
    in.pointer = {x, 540};
    in.pointerMoved = true;
    // Steps 7 pixels a frame and wraps after passing 1900: 0, 7, ... 1897, 1904, then 0 again, so
    // the pointer moves on every iteration and stays inside the 1920 window.
    x = x > 1900 ? 0 : x + 7;
    ui.step(in);
  }
}
BENCHMARK(BM_UiPointerPhase);

void BM_UiDrawList(benchmark::State& state) {
  BusyMenu m;
  dl::UiSystem& ui = dl::UiSystem::of(m.scene);
  // One list serves every iteration, so the loop does not time constructing and destroying it.
  dl::UiDrawList list;
  for (auto _ : state) {
    ui.buildDrawList({1920, 1080}, nullptr, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // Read after the loop, so it reports the quads of the last build.
  state.counters["quads"] = list.quadCount();
}
BENCHMARK(BM_UiDrawList);

void BM_WorldPointerPick(benchmark::State& state) {
  dl::EngineContext ctx;
  dl::Scene scene("bench", ctx);
  dl::SceneObject& camObject = scene.create("Camera");
  camObject.setPosition({0, 0, -8});
  auto& cam = camObject.add<dl::ViewCamera>();
  for (int i = 0; i < 200; ++i) {
    dl::SceneObject& o = scene.create("Collider");
    // A 20 by 10 grid, one unit apart, from (-10, -5) to (9, 4). Boxes of 0.8 leave gaps of 0.2
    // between neighbours. Collider 110 sits at the origin, in line with the camera along z.
    o.setPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0});
    o.add<dl::CollisionBox>().size = {0.8f, 0.8f};
  }
  scene.start();
  // Computed once outside the loop, so only the pick is timed, at the centre of the window.
  const dl::CameraProjection proj = dl::CameraProjection::of(cam, {1920, 1080});
  for (auto _ : state) benchmark::DoNotOptimize(dl::WorldPointer::pick(scene, proj, {960, 540}));
}
BENCHMARK(BM_WorldPointerPick);

}  // namespace
BENCHMARK_MAIN();
