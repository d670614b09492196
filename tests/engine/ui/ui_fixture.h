// A scene with input and UI installed, a 1920x1080 window (so canvas units are window
// pixels) and one screen canvas, plus helpers to place elements and work the pointer.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/input/input_phase_system.h"
#include "engine/register_types.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace dltest {

struct UiRig {
  dl::EngineContext ctx;
  dl::InputDevices& devices = dl::installInput(ctx);
  dl::Scene scene{"ui test", ctx};
  dl::SceneObject* canvasObject = nullptr;
  dl::UiCanvas* canvas = nullptr;

  UiRig() {
    dl::registerEngineTypes();
    dl::installUi(ctx);
    ctx.prepareScene(scene);
    devices.setWindowSize(1920, 1080);
    canvasObject = &scene.create("Canvas");
    canvas = &canvasObject->add<dl::UiCanvas>();
  }
  dl::UiSystem& ui() { return dl::UiSystem::of(scene); }

  // An object with a rect centred at `centre` (canvas units from the bottom-left).
  dl::SceneObject& place(const char* name, dl::Vec2 centre, dl::Vec2 size, dl::SceneObject* parent = nullptr) {
    dl::SceneObject& o = scene.create(name, parent ? parent : canvasObject);
    auto& r = o.add<dl::UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = centre;
    r.size = size;
    return o;
  }

  void frame() {
    if (!scene.started()) scene.start();
    scene.tick(1.0f / 60);
  }
  // Window coordinates are top-left with y down; canvas ones bottom-left with y up.
  void pointTo(dl::Vec2 canvasPoint) { devices.setPointer(canvasPoint.x, 1080 - canvasPoint.y); }
  void click(dl::Vec2 canvasPoint) {
    pointTo(canvasPoint);
    devices.pointerDown();
    frame();
    devices.pointerUp();
    frame();
  }
  void tap(const char* path, int pad = dl::InputDevices::kFirstGamepad) {
    devices.press(path, pad);
    frame();
    devices.release(path, pad);
    frame();
  }
};

}  // namespace dltest
