/*
 * Turns a finished list of UI vertices and batches into GL draws with one shader, one vertex
 * stream and a texture cache keyed by image address. create() must succeed before draw(), which
 * uploads the whole vertex list once and then walks the batches in order, changing matrix and
 * texture as they ask.
 */
#include "engine/ui/ui_gl_pass.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/gl/gl_state.h"

namespace dl {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

bool UiGlPass::create(std::string& error) {
  if (!shader_.build("UI shader", kVertex, kFragment, error)) return false;
  // The component counts follow shader locations 0, 1 and 2: position, uv, colour.
  stream_.create({{3}, {2}, {4}});
  // One white texel lets batches without an image share the shader: the sample multiplies the
  // vertex colour by 1.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_.create(1, 1, gl::TextureFormat::Rgba8, white, gl::Filter::Nearest);
  return true;
}

const gl::Texture& UiGlPass::textureFor(const UiBatch& b) {
  if (!b.image) return white_;
  Cached& entry = textures_[b.image.get()];
  // A freed image's address can come back for a new one: the weak pointer tells them apart.
  const bool same = entry.texture && entry.image.lock() == b.image;
  if (!same) {
    entry.image = b.image;
    entry.texture = std::make_unique<gl::Texture>();
    entry.texture->create(b.image->width, b.image->height, gl::TextureFormat::Rgba8, b.image->pixels.data(),
                          gl::Filter::Linear);
    entry.version = b.version;
  } else if (entry.version != b.version) {
    entry.texture->upload(b.image->pixels.data(), b.image->width, b.image->height);
    entry.version = b.version;
  }
  return *entry.texture;
}

void UiGlPass::draw(const UiDrawList& list, int width, int height, const Mat4* worldViewProjection) {
  ++frames_;
  // Runs before the early return below, so textures of freed images are dropped even while the UI
  // is empty.
  if (frames_ % 300 == 0) std::erase_if(textures_, [](const auto& e) { return e.second.image.expired(); });
  if (list.batches().empty()) return;
  stream_.upload(list.vertices().data(), list.vertices().size());
  gl::setBlend(gl::Blend::Alpha);
  shader_.use();
  shader_.setInt("uTexture", 0);
  Mat4 screen;
  // Maps pixels with a bottom-left origin to clip space: at width 1920, x = 0 gives -1 and x =
  // 1920 gives 2 - 1 = 1.
  screen.m[0] = 2.0f / static_cast<float>(width);
  screen.m[5] = 2.0f / static_cast<float>(height);
  screen.m[12] = -1;
  screen.m[13] = -1;
  // -1 matches neither space, so the first batch drawn sets the matrix.
  int current = -1;  // 0 screen, 1 world
  for (const UiBatch& b : list.batches()) {
    if (b.world && !worldViewProjection) continue;
    if (current != (b.world ? 1 : 0)) {
      current = b.world ? 1 : 0;
      shader_.setMat4("uViewProjection", b.world ? worldViewProjection->m : screen.m);
    }
    textureFor(b).bind(0);
    stream_.drawTriangles(b.firstVertex, b.vertexCount);
  }
}

Image readWindowPixels(int width, int height) {
  Image img;
  img.width = width;
  img.height = height;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  img.pixels.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first; with height 3, row 0 is copied to row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(img.pixels.data() + static_cast<std::size_t>(height - 1 - y) * row,
                bottomUp.data() + static_cast<std::size_t>(y) * row, row);
  return img;
}

}  // namespace dl
