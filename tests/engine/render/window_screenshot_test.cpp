// The window's display modes and the F11 / Alt+Enter toggle, on the offscreen video
// driver (a real GL window, so these run with the screenshot tests).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/window.h"
#include "engine/ui/ui_renderer.h"
#include "render_scene.h"

namespace {

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST(WindowScreenshot, F11AndAltEnterToggleBetweenTheWindowAndTheLastFullScreenMode) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  dl::WindowSettings settings;
  settings.width = 160;
  settings.height = 90;
  settings.vsync = false;
  auto window = dl::Window::open(settings, error);
  ASSERT_TRUE(window) << error;
  ASSERT_EQ(window->displayMode(), dl::DisplayMode::Windowed);

  struct Step {
    SDL_Event event;
    bool toggles;
    dl::DisplayMode after;
  };
  auto run = [&](std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
      const dl::WindowEventResult r = window->handleEvent(s.event);
      EXPECT_EQ(r.displayModeToggled, s.toggles);
      EXPECT_EQ(window->displayMode(), s.after);
    }
  };
  run({{keyDown(SDLK_F11), true, dl::DisplayMode::Borderless},  // borderless at first
       {keyDown(SDLK_F11), true, dl::DisplayMode::Windowed},
       {keyDown(SDLK_RETURN), false, dl::DisplayMode::Windowed},  // Enter alone is the game's
       {keyDown(SDLK_RETURN, KMOD_LALT), true, dl::DisplayMode::Borderless}});

  ASSERT_TRUE(window->setDisplayMode(dl::DisplayMode::Fullscreen)) << SDL_GetError();
  SDL_Event repeat = keyDown(SDLK_F11);
  repeat.key.repeat = 1;
  run({{repeat, false, dl::DisplayMode::Fullscreen},  // a held key toggles once
       {keyDown(SDLK_F11), true, dl::DisplayMode::Windowed},
       {keyDown(SDLK_KP_ENTER, KMOD_RALT), true, dl::DisplayMode::Fullscreen}});  // back to the mode chosen last
}

// SDL takes a full-screen switch as done at once, but the surface only changes when someone
// carries it out (a window manager on X11); the offscreen driver's surface never does. The
// frame must be drawn at the surface's size either way, or the player sees its corner.
TEST(WindowScreenshot, AfterADisplayModeChangeTheFrameIsDrawnAtTheSurfacesSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  dl::WindowSettings settings;
  settings.width = 160;
  settings.height = 90;
  settings.vsync = false;
  auto window = dl::Window::open(settings, error);
  ASSERT_TRUE(window) << error;
  auto renderer = dl::UiRenderer::create(window->drawableWidth(), window->drawableHeight(), error);
  ASSERT_TRUE(renderer) << error;

  // Red over the view's top-right quarter, black elsewhere.
  dl::test::RenderScene s;
  s.sprite({5, 3, 0}, {10, 6}, {1, 0, 0, 1}, true);
  s.scene.start();

  for (dl::DisplayMode mode : {dl::DisplayMode::Borderless, dl::DisplayMode::Windowed, dl::DisplayMode::Fullscreen}) {
    ASSERT_TRUE(window->setDisplayMode(mode)) << SDL_GetError();
    const dl::DrawableSize size = window->drawableSize();
    EXPECT_EQ(size.width, 160);  // the offscreen surface keeps its size
    EXPECT_EQ(size.height, 90);
    renderer->resize(size.width, size.height);
    renderer->render(s.scene);
    const dl::Image frame = renderer->capture();
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 90);
    auto red = [&](int x, int yFromTop) { return frame.at(x, yFromTop)[0]; };
    EXPECT_GT(red(159, 0), 200) << "top-right corner";
    EXPECT_GT(red(84, 40), 200) << "just above and right of the middle";
    EXPECT_LT(red(0, 89), 30) << "bottom-left corner";
    EXPECT_LT(red(75, 50), 30) << "just below and left of the middle";
  }
}

}  // namespace
