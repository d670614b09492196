/*
 * Ties one framebuffer to one colour texture and moves pixels between it, the window and memory.
 * ensure() has to run before the other methods, since it makes the framebuffer they bind.
 * Framebuffer 0 stands for the window throughout.
 */
#include "engine/render/gl/gl_render_target.h"

#include <epoxy/gl.h>

#include <cstring>

namespace dl::gl {

RenderTarget::~RenderTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::ensure(int width, int height, TextureFormat format, Filter filter) {
  // When nothing changed, the contents survive and no binding is touched; otherwise the target
  // comes back cleared and stays bound.
  if (framebuffer_ && width == texture_.width() && height == texture_.height() && format == format_) return;
  format_ = format;
  texture_.create(width, height, format, nullptr, filter);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id(), 0);
  // Storage created without pixels has undefined contents, so it starts as opaque black for passes
  // that sample it before drawing to it.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, texture_.width(), texture_.height());
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
  const int w = texture_.width(), h = texture_.height();
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // GL returns the bottom row first, so the rows swap ends: with h = 3, row 0 lands in row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(topDown.data() + static_cast<std::size_t>(h - 1 - y) * row,
                bottomUp.data() + static_cast<std::size_t>(y) * row, row);
  return topDown;
}

void bindWindowTarget(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void RenderTarget::blitToWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width(), height(), 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // GL_FRAMEBUFFER sets both the read and the draw binding, undoing the split made for the blit.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::copyFromWindow(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, 0, width(), height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace dl::gl
