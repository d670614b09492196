// DisplayGammaPass: the last pass of a frame, the player's brightness setting. It takes
// everything already in the window (the world and the UI over it, so the settings panel's
// calibration image changes with it) and writes back pow(colour, 1 / gamma): 1 leaves the
// picture as drawn, 2 lifts the shadows, 0.5 deepens them. At 1 it costs nothing.
#pragma once

#include <string>

#include "engine/render/gl/gl_render_target.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_vertex_stream.h"

namespace dl {

class DisplayGammaPass {
 public:
  // The gammas a caller may ask for; others are brought into this range.
  static constexpr float kMinGamma = 0.25f, kMaxGamma = 4.0f;

  // False with `error` if the shader cannot be built.
  bool create(std::string& error);
  // 1 for a value that is not a number.
  void setGamma(float gamma);
  float gamma() const { return gamma_; }
  // Applies the gamma to the window's framebuffer, `width` x `height` pixels.
  void apply(int width, int height);

 private:
  gl::Shader shader_;
  gl::VertexStream emptyStream_;
  gl::RenderTarget copy_;
  float gamma_ = 1;
};

}  // namespace dl
