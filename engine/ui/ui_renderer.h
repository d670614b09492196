// UiRenderer: the game's renderer with the UI on top. Each frame the world renderer
// draws the scene and puts it in the window; then the UI pass draws the scene's
// canvases over it (world canvases through the active camera, then screen canvases), and
// the display gamma goes over both.
// Screenshots read the window, so they show the UI too; take them after render() and
// before the window presents the frame.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_gl_pass.h"

namespace dl {

class UiRenderer : public Renderer {
 public:
  // Null with `error` if the world renderer or the UI pass cannot be made.
  static std::unique_ptr<UiRenderer> create(int width, int height, std::string& error);

  void render(Scene& scene) override;
  void resize(int width, int height) override;
  bool saveScreenshot(const std::string& path, std::string& error) override;
  void setGamma(float gamma) override { world_->setGamma(gamma); }
  // The frame as the player sees it, UI and display gamma included.
  Image capture() const;
  GlRenderer& world() { return *world_; }
  const UiDrawList& lastUi() const { return list_; }

 private:
  UiRenderer() = default;
  std::unique_ptr<GlRenderer> world_;
  UiGlPass pass_;
  UiDrawList list_;
  int width_ = 1, height_ = 1;
  bool hasFrame_ = false;
};

}  // namespace dl
