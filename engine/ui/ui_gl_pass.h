// UiGlPass: draws a UiDrawList into the bound framebuffer with alpha blending: world
// canvases through the camera's view, then screen canvases in window pixels. Images and
// glyph pages are uploaded on first use (pages again whenever they gained glyphs). Needs
// a current GL 3.3 core context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_shader.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_stream.h"
#include "engine/render/image.h"
#include "engine/ui/ui_draw_list.h"

namespace dl {

class UiGlPass {
 public:
  // False with `error` if the shader cannot be built.
  bool create(std::string& error);
  // `worldViewProjection` may be null when no camera is active (world batches skipped).
  void draw(const UiDrawList& list, int width, int height, const Mat4* worldViewProjection);

 private:
  const gl::Texture& textureFor(const UiBatch& batch);

  gl::Shader shader_;
  gl::VertexStream stream_;
  gl::Texture white_;
  struct Cached {
    std::weak_ptr<const Image> image;
    std::uint64_t version = 0;
    std::unique_ptr<gl::Texture> texture;
  };
  std::map<const Image*, Cached> textures_;
  long frames_ = 0;
};

// The window framebuffer's pixels (RGBA8, top row first): what was drawn this frame.
Image readWindowPixels(int width, int height);

}  // namespace dl
