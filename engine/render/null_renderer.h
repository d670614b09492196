// The renderer of headless runs: counts frames and draws nothing (no GL calls).
#pragma once

#include "engine/render/renderer.h"

namespace dl {

class NullRenderer : public Renderer {
 public:
  void render(Scene&) override { ++frames_; }
  void resize(int, int) override {}
  bool saveScreenshot(const std::string& path, std::string& error) override {
    error = path + ": no screenshot in a headless run";
    return false;
  }
  // Nothing is drawn, so there is nothing to brighten.
  void setGamma(float) override {}
  long frames() const { return frames_; }

 private:
  long frames_ = 0;
};

}  // namespace dl
