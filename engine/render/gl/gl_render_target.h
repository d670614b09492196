// An offscreen colour target (framebuffer + texture) that a pass draws into.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_texture.h"

namespace dl::gl {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates at the size; does nothing if the size and format are unchanged.
  void ensure(int width, int height, TextureFormat format, Filter filter = Filter::Linear);
  // Draws into this target over its whole area.
  void bind() const;
  const Texture& texture() const { return texture_; }
  int width() const { return texture_.width(); }
  int height() const { return texture_.height(); }
  // RGBA8 rows, top row first (the way images are stored on disk).
  std::vector<std::uint8_t> readPixels() const;
  // Copies this target onto the window's framebuffer, scaled to fill it.
  void blitToWindow(int windowWidth, int windowHeight) const;
  // Copies the window's framebuffer into this target, scaled to fill it.
  void copyFromWindow(int windowWidth, int windowHeight) const;

 private:
  unsigned framebuffer_ = 0;
  Texture texture_;
  TextureFormat format_ = TextureFormat::Rgba8;
};

// Draws into the window's own framebuffer.
void bindWindowTarget(int width, int height);

}  // namespace dl::gl
