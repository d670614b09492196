// The OpenGL renderer. Per frame: builds the frame on the CPU, renders the blockers'
// shadow map, draws the sorted sprite batches lit by the 2D lights into a float target,
// applies the effects (bloom, depth of field, then one pass for lens distortion, colour
// fringes, saturation, vignette, motion blur and grain) and copies the result to the
// window, where the display gamma is the last step. Needs a current GL 3.3 core context
// (Window).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/display_gamma.h"
#include "engine/render/frame_builder.h"
#include "engine/render/frame_data.h"
#include "engine/render/gl/gl_render_target.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_stream.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace dl {

class SceneObject;

struct RenderStats {
  int drawCalls = 0;
  int batches = 0;
  int lights = 0;
  int shadowedLights = 0;
  int lightsLeftOut = 0;
};

class GlRenderer : public Renderer {
 public:
  // Compiles the shaders; null with `error` if the context cannot run them.
  static std::unique_ptr<GlRenderer> create(int width, int height, std::string& error);

  // drawFrame, then applyDisplayGamma.
  void render(Scene& scene) override;
  void resize(int width, int height) override;
  bool saveScreenshot(const std::string& path, std::string& error) override;
  void setGamma(float gamma) override { gammaPass_.setGamma(gamma); }
  float gamma() const { return gammaPass_.gamma(); }

  // The frame in the window without the display gamma, for a pass drawn over it (the UI)
  // before applyDisplayGamma finishes the picture.
  void drawFrame(Scene& scene);
  void applyDisplayGamma() { gammaPass_.apply(width_, height_); }

  // A mask of what of `object` (and its children) the frame shows: white where it is seen,
  // black elsewhere, at the renderer's size (FrameBuilder::buildMask). Leaves the last frame
  // and the effects' history as they were.
  Image drawMask(Scene& scene, const SceneObject& object);

  // Waits for the GL to finish the frames submitted so far.
  void finish();
  // The latest frame as drawn, before the display gamma.
  Image capture() const;
  const RenderStats& stats() const { return stats_; }
  // Frame building alone (the benchmark separates it from GL submission).
  FrameBuilder& builder() { return builder_; }
  const FrameData& lastFrame() const { return frame_; }

 private:
  GlRenderer() = default;
  bool compile(std::string& error);
  void drawShadowMap();
  void drawScene();
  void drawSprites(const FrameData& frame);
  void drawEffects();
  const gl::Texture& textureFor(const std::shared_ptr<const Image>& image);
  void fullscreen();

  int width_ = 1, height_ = 1;
  long frameCount_ = 0;
  FrameBuilder builder_;
  FrameData frame_, maskFrame_;
  RenderStats stats_;

  gl::Shader spriteShader_, shadowShader_, downsampleShader_, blurShader_, compositeShader_;
  gl::VertexStream spriteStream_, emptyStream_;
  gl::Texture whiteTexture_, edgeTexture_, blackTexture_;
  gl::RenderTarget sceneTarget_, shadowMap_, maskTarget_;
  gl::RenderTarget halfA_, halfB_, bloomA_, bloomB_;
  gl::RenderTarget output_[2];
  DisplayGammaPass gammaPass_;
  int current_ = 0;
  bool hasFrame_ = false;

  struct CachedTexture {
    std::weak_ptr<const Image> image;
    std::unique_ptr<gl::Texture> texture;
  };
  std::map<const Image*, CachedTexture> textures_;
};

}  // namespace dl
