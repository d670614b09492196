// Small scenes for the renderer's tests: a camera at z = -8 looking at the plane z = 0,
// plain sprites, lights and blockers, and an offscreen GL renderer shared by the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine_context.h"
#include "engine/core/scene.h"
#include "engine/render/camera_projection.h"
#include "engine/render/effects_volume.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light_blocker.h"
#include "engine/render/light_emitter.h"
#include "engine/render/render_registry.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/sprite_drawer.h"
#include "engine/render/view_camera.h"
#include "engine/render/window.h"

namespace dl::test {

inline std::shared_ptr<const Sprite> whiteSquare() {
  static auto sprite = Sprite::whole(std::make_shared<Image>(Image::filled(16, 16, 255, 255, 255)), 16);
  return sprite;
}

struct RenderScene {
  EngineContext context;
  Scene scene{"render test", context};
  SceneObject& cameraObject = scene.create("Camera");
  ViewCamera& camera = cameraObject.add<ViewCamera>();
  SceneLighting& lighting = scene.create("Lighting").add<SceneLighting>();

  RenderScene() { cameraObject.setPosition({0, 0, -8}); }

  // A white square of `size` world units at `position`.
  SpriteDrawer& sprite(Vec3 position, Vec2 size = {1, 1}, Color color = {1, 1, 1, 1}, bool unlit = false) {
    SceneObject& o = scene.create("Sprite");
    o.setPosition(position);
    o.setLocalScale({size.x, size.y, 1});
    auto& s = o.add<SpriteDrawer>();
    s.sprite = AssetRef<Sprite>{"white", whiteSquare()};
    s.color = color;
    s.unlit = unlit;
    return s;
  }
  LightEmitter& light(Vec3 position, float radius, float intensity = 1) {
    SceneObject& o = scene.create("Light");
    o.setPosition(position);
    auto& l = o.add<LightEmitter>();
    l.outerRadius = radius;
    l.intensity = intensity;
    return l;
  }
  LightEmitter& spot(Vec3 position, float zDegrees, float radius, float cone, float innerCone = 0) {
    LightEmitter& l = light(position, radius);
    l.object().setEuler({0, 0, zDegrees});
    l.kind = LightKind::Spot;
    l.outerConeAngle = cone;
    l.innerConeAngle = innerCone;
    return l;
  }
  LightBlocker& blocker(Vec3 position, Vec2 size) {
    SceneObject& o = scene.create("Blocker");
    o.setPosition(position);
    auto& b = o.add<LightBlocker>();
    b.size = size;
    return b;
  }
  EffectsProfile& effects() {
    if (!volume) volume = &scene.create("Volume").add<EffectsVolume>();
    return volume->profile;
  }
  EffectsVolume* volume = nullptr;
};

// One offscreen window and renderer for the whole test program.
class Offscreen {
 public:
  static constexpr int kWidth = 200, kHeight = 150;

  static Offscreen& get() {
    static Offscreen instance;
    return instance;
  }
  GlRenderer& renderer() { return *renderer_; }
  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Renders the scene (started on first use) and returns the frame.
  Image draw(RenderScene& s, int frames = 1) {
    if (!s.scene.started()) s.scene.start();
    for (int i = 0; i < frames; ++i) renderer_->render(s.scene);
    return renderer_->capture();
  }
  // The projection of the scene's camera onto the test frame.
  static CameraProjection projection(const RenderScene& s) {
    return CameraProjection::of(s.camera, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
  }
  // Red channel at the pixel under a world point on the plane z = 0.
  static int at(const Image& img, const RenderScene& s, Vec3 world) {
    Vec3 p = projection(s).worldToScreen(world);
    return pixel(img, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Red channel of pixel (x, y), y counted from the bottom like screen positions.
  static int pixel(const Image& img, int x, int yFromBottom) { return img.at(x, img.height - 1 - yFromBottom)[0]; }

 private:
  Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    window_ = Window::open(settings, error_);
    if (window_) renderer_ = GlRenderer::create(kWidth, kHeight, error_);
  }
  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::string error_;
};

#define REQUIRE_OFFSCREEN_GL() ASSERT_TRUE(::dl::test::Offscreen::get().ready()) << ::dl::test::Offscreen::get().error()

}  // namespace dl::test
