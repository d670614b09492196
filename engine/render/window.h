// The game's window with its OpenGL 3.3 core context (SDL2 + libepoxy). Resizable; the
// drawable size follows high-DPI screens; F11 or Alt+Enter toggles desktop fullscreen,
// which does not minimise when focus is lost; vsync on unless asked otherwise.
// SDL_VIDEODRIVER=offscreen gives a context without a display (Mesa's llvmpipe via EGL).
#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace dl {

struct WindowSettings {
  std::string title = "dimlight";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  // Opens the window and its context. On a machine without GL 3.3 core (or without a
  // video device) returns null and `error` says why; the program should exit non-zero.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int drawableWidth() const;
  int drawableHeight() const;
  // Shows the frame drawn since the last call.
  void present();
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  // Handles the window's own keys and events (F11, Alt+Enter, size changes). Returns true
  // when the drawable size changed, so the caller resizes the renderer.
  bool handleEvent(const SDL_Event& event);
  // The GL version and renderer, for the log.
  std::string describeContext() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace dl
