/*
 * Copies the window into a texture and draws it back over itself through a shader that is given
 * the inverse gamma. create has to succeed before apply can draw, while a new gamma takes effect
 * at the next apply.
 */
#include "engine/render/display_gamma.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/gl_state.h"
#include "engine/render/render_shaders.h"

namespace dl {

bool DisplayGammaPass::create(std::string& error) {
  if (!shader_.build("display gamma shader", shaders::kFullscreenVertex, shaders::kDisplayGammaFragment, error))
    return false;
  emptyStream_.create({});
  return true;
}

void DisplayGammaPass::setGamma(float gamma) {
  // NaN is tested first because std::clamp would hand it through.
  gamma_ = std::isnan(gamma) ? 1.0f : std::clamp(gamma, kMinGamma, kMaxGamma);
}

void DisplayGammaPass::apply(int width, int height) {
  if (gamma_ == 1.0f) return;
  // A framebuffer cannot be read while it is drawn into: copy the window first.
  copy_.ensure(width, height, gl::TextureFormat::Rgba8, gl::Filter::Nearest);
  copy_.copyFromWindow(width, height);
  gl::bindWindowTarget(width, height);
  gl::setBlend(gl::Blend::Off);
  shader_.use();
  copy_.texture().bind(0);
  shader_.setInt("uSource", 0);
  shader_.setFloat("uInverseGamma", 1.0f / gamma_);
  emptyStream_.drawTriangles(0, 3);
}

}  // namespace dl
