// The wire puzzle's tests: the game's services plus the UI's world pointer (as the
// program has it), and a pointer worked like a hand on a mouse: moved over world points
// through the active camera, pressed, dragged over frames and let go.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera_projection.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/install_ui.h"
#include "support/game_world.h"

namespace dltest {

class PointerHand {
 public:
  explicit PointerHand(GameWorld& world) : world_(world) {}

  // The window point where the active camera shows a world point.
  dl::Vec2 windowPointOf(dl::Vec3 world) const {
    const dl::ViewCamera* camera = dl::RenderRegistry::of(world_.scene()).activeCamera();
    EXPECT_NE(camera, nullptr);
    const dl::Vec2 size = world_.devices->windowSize();
    const dl::Vec3 screen = dl::CameraProjection::of(*camera, size).worldToScreen(world);
    return {screen.x, size.y - screen.y};
  }
  void moveTo(dl::Vec3 world) {
    const dl::Vec2 p = windowPointOf(world);
    world_.devices->setPointer(p.x, p.y);
  }
  void moveTo(const std::string& path) { moveTo(object(path).position()); }
  // Over the point, pressed, moved there in `steps` frames, held one more frame.
  void dragHeld(const std::string& from, dl::Vec3 to, int steps = 10) {
    moveTo(from);
    world_.frame();
    world_.devices->pointerDown();
    world_.frame();
    const dl::Vec3 start = object(from).position();
    for (int i = 1; i <= steps; ++i) {
      moveTo(start + (to - start) * (static_cast<float>(i) / static_cast<float>(steps)));
      world_.frame();
    }
    world_.frame();
  }
  void release() {
    world_.devices->pointerUp();
    world_.frames(3);
  }
  void drop(const std::string& from, dl::Vec3 to) {
    dragHeld(from, to);
    release();
  }
  void click(const std::string& path) {
    moveTo(path);
    world_.frame();
    world_.devices->pointerDown();
    world_.frame();
    world_.devices->pointerUp();
    world_.frame();
  }
  dl::SceneObject& object(const std::string& path) const {
    dl::SceneObject* o = world_.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

 private:
  GameWorld& world_;
};

// A GameWorld with the UI system in every scene.
struct PointerWorld : GameWorld {
  PointerWorld() { dl::installUi(ctx); }
};

inline std::string wiresData(const std::string& file) { return std::string(DIMLIGHT_TEST_DATA_DIR) + "/wires/" + file; }

}  // namespace dltest
