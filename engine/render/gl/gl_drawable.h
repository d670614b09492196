// The size of the surface the current GL context draws into, as the GL platform itself
// knows it. SDL keeps its own idea of the window's size, and after a display-mode change
// that nobody carried out (no window manager on X11, or the offscreen driver's fixed
// surface) it reports the size it asked for while the surface keeps the old one: a frame
// drawn at SDL's size is cropped to the surface's corner.
#pragma once

#include <optional>

namespace dl::gl {

struct DrawableSize {
  int width = 0;
  int height = 0;
};

// EGL's or GLX's figure for the current draw surface; nothing where neither has a current
// context (other platforms, where SDL's figure is the surface's). `mayAskGlx` only on the
// X11 video driver: asking GLX elsewhere would load a GL library nobody uses.
std::optional<DrawableSize> currentDrawableSize(bool mayAskGlx);

}  // namespace dl::gl
