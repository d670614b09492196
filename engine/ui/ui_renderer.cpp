/*
 * Keeps the world renderer and the UI pass at one window size and runs them in order each frame.
 * render() builds one projection from the active camera and uses it both for the draw list and for
 * drawing it.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene.h"
#include "engine/render/camera_projection.h"
#include "engine/render/gl/gl_render_target.h"
#include "engine/render/render_registry.h"
#include "engine/render/view_camera.h"
#include "engine/ui/ui_system.h"

namespace dl {

std::unique_ptr<UiRenderer> UiRenderer::create(int width, int height, std::string& error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer());
  r->world_ = GlRenderer::create(width, height, error);
  if (!r->world_ || !r->pass_.create(error)) return nullptr;
  r->resize(width, height);
  return r;
}

void UiRenderer::resize(int width, int height) {
  // The UI pass divides by width and height, so a size of 0 is raised to 1.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  world_->resize(width_, height_);
}

void UiRenderer::render(Scene& scene) {
  world_->drawFrame(scene);
  gl::bindWindowTarget(width_, height_);
  const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
  std::optional<Mat4> viewProjection;
  CameraProjection projection;
  // Without an active camera both pointers passed on below are null: world canvases are left out,
  // screen canvases still drawn.
  if (ViewCamera* cam = RenderRegistry::of(scene).activeCamera()) {
    projection = CameraProjection::of(*cam, size);
    viewProjection = projection.viewProjection();
  }
  UiSystem::of(scene).buildDrawList(size, viewProjection ? &projection : nullptr, list_);
  pass_.draw(list_, width_, height_, viewProjection ? &*viewProjection : nullptr);
  world_->applyDisplayGamma();
  hasFrame_ = true;
}

Image UiRenderer::capture() const { return hasFrame_ ? readWindowPixels(width_, height_) : Image{}; }

bool UiRenderer::saveScreenshot(const std::string& path, std::string& error) {
  // The comma expression stores the message first, then returns false.
  if (!hasFrame_) return error = path + ": nothing has been drawn yet", false;
  return savePng(path, capture(), error);
}

}  // namespace dl
