/*
 * Asks EGL first and GLX second for the size of the current draw surface, and gives nothing when
 * neither can name a positive size. Both answers depend on a context being current in the calling
 * thread.
 */
#include "engine/render/gl/gl_drawable.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>

namespace dl::gl {

namespace {

std::optional<DrawableSize> eglSize() {
  // The epoxy check comes first because calling an EGL function through epoxy without an EGL
  // library ends the program.
  if (!epoxy_has_egl() || eglGetCurrentContext() == EGL_NO_CONTEXT) return std::nullopt;
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  EGLint w = 0, h = 0;
  if (surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
      !eglQuerySurface(display, surface, EGL_HEIGHT, &h) || w <= 0 || h <= 0)
    return std::nullopt;
  return DrawableSize{w, h};
}

std::optional<DrawableSize> glxSize() {
  if (!glXGetCurrentContext()) return std::nullopt;
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return std::nullopt;
  // glXQueryDrawable returns no status, so a 0 left here counts as failure.
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return std::nullopt;
  return DrawableSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::optional<DrawableSize> currentDrawableSize(bool mayAskGlx) {
  if (auto size = eglSize()) return size;
  return mayAskGlx ? glxSize() : std::nullopt;
}

}  // namespace dl::gl
