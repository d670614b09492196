// The window's display modes and the F11 / Alt+Enter toggle, on the offscreen video
// driver (a real GL window, so these run with the screenshot tests).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/window.h"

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

}  // namespace
