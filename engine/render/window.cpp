/*
 * Opens the game's window with an OpenGL 3.3 core context and looks after its size, display mode
 * and events. Opening runs in a fixed order: video system, context attributes, window, context,
 * version check, then vsync and display mode. The main loop passes SDL events to `handleEvent`,
 * which may switch the display mode itself and reports what changed. `mode_` and `lastFullScreen_`
 * change only after SDL accepts a switch, so they describe the mode really in use.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/gl/gl_drawable.h"
#include "engine/render/gl/gl_state.h"
#include "engine/render/image.h"

namespace dl {

namespace {

// Strict comparisons: rectangles that merely share an edge do not overlap, so a window lying just
// beyond a display counts as off it.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the window opens: the place asked for while some display shows part of it, else
// centred; when asked, no larger than the usable area of the display it opens on.
WindowPlacement fitToDisplays(const WindowSettings& settings) {
  WindowPlacement p{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.width,
                    settings.height};
  // The first display supplies the usable area when no wanted place is found on any display.
  int display = 0;
  if (settings.x && settings.y) {
    const SDL_Rect wanted{*settings.x, *settings.y, settings.width, settings.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && overlaps(wanted, bounds)) {
        p.x = wanted.x;
        p.y = wanted.y;
        display = i;
        break;
      }
    }
  }
  SDL_Rect usable;
  if (settings.fitDisplay && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Shrinks to the usable area, then raises to the minimum, which is itself capped by that area
    // so a tiny display still wins. A width of 1920 on 1366 usable pixels becomes 1366.
    p.width = std::max(std::min(p.width, usable.w), std::min(WindowSettings::kMinWidth, usable.w));
    p.height = std::max(std::min(p.height, usable.h), std::min(WindowSettings::kMinHeight, usable.h));
  }
  return p;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Alt-tabbing away from a fullscreen game must not minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const WindowPlacement place = fitToDisplays(settings);
  w->window_ = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.width, place.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // The destructor shuts the video system down only when a window exists, so this path has to do
    // it. The later failures leave the cleanup to `w`.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("this machine offers no OpenGL 3.3 core context (") + SDL_GetError() +
            "); dimlight needs OpenGL 3.3";
    return nullptr;
  }
  if (!gl::hasVersion(3, 3)) {
    error = "dimlight needs OpenGL 3.3; this machine offers " + gl::describeContext();
    return nullptr;
  }
  // Needs the context that was just made current. A refusal of vsync or of the display mode does
  // not stop the window from opening.
  w->setVSync(settings.vsync);
  w->setDisplayMode(settings.displayMode);
  return w;
}

Window::~Window() {
  // The context goes before the window it draws to.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

DrawableSize Window::drawableSize() const {
  // The surface's own size: SDL's is the size it asked for, which a display-mode change
  // without a window manager never brings about.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (auto size = gl::currentDrawableSize(driver && std::strcmp(driver, "x11") == 0)) return *size;
  DrawableSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

void Window::setIcon(const Image& image) {
  // An empty image leaves the present icon in place.
  if (image.width <= 0 || image.height <= 0) return;
  // SDL copies the pixels, so the surface may borrow the image's.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

bool Window::setDisplayMode(DisplayMode mode) {
  if (mode == mode_) return true;
  if (mode == DisplayMode::Fullscreen) {
    // Exclusive fullscreen takes the window's display mode: the desktop's, so the picture
    // stays sharp and the switch is quick.
    SDL_DisplayMode desktop;
    // A negative index means SDL could not tell the display; the switch then goes ahead with the
    // window's present mode.
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0) SDL_SetWindowDisplayMode(window_, &desktop);
  }
  const Uint32 flags = mode == DisplayMode::Windowed     ? 0
                       : mode == DisplayMode::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                         : SDL_WINDOW_FULLSCREEN;
  if (SDL_SetWindowFullscreen(window_, flags) != 0) return false;
  // Recorded only after success, so a refused switch can be tried again without being taken for a
  // repeat.
  mode_ = mode;
  if (mode != DisplayMode::Windowed) lastFullScreen_ = mode;
  return true;
}

bool Window::setVSync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  vsync_ = on;
  return true;
}

WindowEventResult Window::handleEvent(const SDL_Event& event) {
  WindowEventResult result;
  // Key repeats are ignored, otherwise holding F11 would flip the mode back and forth.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
      // Leaving full screen remembers which kind it was: from borderless, one press gives windowed
      // and the next gives borderless again.
      result.displayModeToggled =
          setDisplayMode(mode_ == DisplayMode::Windowed ? lastFullScreen_ : DisplayMode::Windowed);
      // The size event follows; resizing at once keeps the first frame after the switch right.
      result.resized = result.displayModeToggled;
    }
  }
  if (event.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(event.window.windowID) == window_) {
    result.resized =
        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED;
    // A resize counts as a new placement too, since the placement holds both position and size.
    result.placed = result.resized || event.window.event == SDL_WINDOWEVENT_MOVED;
  }
  return result;
}

WindowPlacement Window::placement() const {
  // Measured in SDL's window units, the ones a window is created with, and not in pixels: on a
  // high-DPI display `drawableSize` can be larger.
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.width, &p.height);
  return p;
}

std::string Window::describeContext() const { return gl::describeContext(); }

}  // namespace dl
