#include "engine/render/gl/gl_texture.h"

#include <epoxy/gl.h>

namespace dl::gl {

namespace {

struct FormatInfo {
  GLint internal;
  GLenum type;
};

FormatInfo info(TextureFormat f) {
  switch (f) {
    case TextureFormat::Rgba16F:
      return {GL_RGBA16F, GL_FLOAT};
    case TextureFormat::Rgba32F:
      return {GL_RGBA32F, GL_FLOAT};
    case TextureFormat::Rgba8:
      break;
  }
  return {GL_RGBA8, GL_UNSIGNED_BYTE};
}

// Creating and uploading bind on a unit no pass samples from, so they never replace a
// texture a pass has bound (a sprite image made mid-pass must not evict the shadow map).
constexpr GLenum kScratchUnit = GL_TEXTURE15;

}  // namespace

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::create(int width, int height, TextureFormat format, const void* pixels, Filter filter) {
  if (!id_) glGenTextures(1, &id_);
  width_ = width;
  height_ = height;
  format_ = format;
  glActiveTexture(kScratchUnit);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  FormatInfo fi = info(format);
  glTexImage2D(GL_TEXTURE_2D, 0, fi.internal, width, height, 0, GL_RGBA, fi.type, pixels);
  GLint f = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::upload(const void* pixels, int width, int height) {
  glActiveTexture(kScratchUnit);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, info(format_).type, pixels);
}

void Texture::bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace dl::gl
