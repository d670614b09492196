// The game's window with its OpenGL 3.3 core context (SDL2 + libepoxy). Resizable; the
// drawable size follows high-DPI screens. Three display modes: a window, a borderless
// window over the whole desktop (desktop fullscreen), and exclusive fullscreen at the
// desktop's resolution; neither full-screen mode minimises when focus is lost. F11 or
// Alt+Enter toggles between the window and the last full-screen mode (borderless at
// first). Vsync on unless asked otherwise.
// SDL_VIDEODRIVER=offscreen gives a context without a display (Mesa's llvmpipe via EGL).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/gl/gl_drawable.h"

union SDL_Event;
struct SDL_Window;

namespace dl {

struct Image;

enum class DisplayMode { Windowed, Borderless, Fullscreen };

struct WindowSettings {
  // Smaller windows are not offered: the menus would not fit.
  static constexpr int kMinWidth = 640, kMinHeight = 360;

  std::string title = "dimlight";
  // The windowed size; with fitDisplay, made smaller to fit the display it opens on (a
  // player's window; pictures keep their size on any display).
  int width = 1280;
  int height = 720;
  bool fitDisplay = false;
  // The windowed place of the top-left corner on the desktop; centred when missing, or
  // when no display shows any of the window there (a display since unplugged).
  std::optional<int> x, y;
  DisplayMode displayMode = DisplayMode::Windowed;
  bool vsync = true;
};

using gl::DrawableSize;

// What one event did to the window.
struct WindowEventResult {
  bool resized = false;             // the drawable size changed: resize the renderer
  bool displayModeToggled = false;  // F11 or Alt+Enter switched the display mode
  bool placed = false;              // the window was moved or resized
};

// A window's place on the desktop and its size, in screen coordinates.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
};

class Window {
 public:
  // Opens the window and its context. On a machine without GL 3.3 core (or without a
  // video device) returns null and `error` says why; the program should exit non-zero.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The pixels the frame is drawn into: the GL surface's own size, read anew on each call
  // (a size event may come late or never after a display-mode change).
  DrawableSize drawableSize() const;
  int drawableWidth() const { return drawableSize().width; }
  int drawableHeight() const { return drawableSize().height; }
  WindowPlacement placement() const;
  // Shows the frame drawn since the last call.
  void present();
  DisplayMode displayMode() const { return mode_; }
  // False (the mode unchanged) when the video driver refuses; SDL's error says why.
  bool setDisplayMode(DisplayMode mode);
  bool vsync() const { return vsync_; }
  // False (vsync unchanged) when the driver cannot switch it.
  bool setVSync(bool on);
  // Handles the window's own keys and events (F11, Alt+Enter, size changes).
  WindowEventResult handleEvent(const SDL_Event& event);
  // The GL version and renderer, for the log.
  std::string describeContext() const;
  // The picture the desktop shows for the window (title bar, task switcher).
  void setIcon(const Image& image);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  DisplayMode mode_ = DisplayMode::Windowed;
  // Where F11 goes from the window.
  DisplayMode lastFullScreen_ = DisplayMode::Borderless;
  bool vsync_ = false;
};

}  // namespace dl
