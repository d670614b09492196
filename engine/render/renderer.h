// What the main loop calls after each scene frame: draw the scene as its active camera
// sees it. The GL renderer draws; the null renderer (headless runs) makes no GL calls.
#pragma once

#include <string>

namespace dl {

class Scene;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the frame; the window's present() shows it.
  virtual void render(Scene& scene) = 0;
  // The size in pixels to draw at (the window's drawable size; follows resizes).
  virtual void resize(int width, int height) = 0;
  // Writes the latest frame as a PNG; false with `error` when there is none to write.
  virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
  // The display gamma of the finished picture (the player's brightness): 1 leaves it as
  // drawn, above 1 brightens the shadows (display_gamma.h).
  virtual void setGamma(float gamma) = 0;
};

}  // namespace dl
