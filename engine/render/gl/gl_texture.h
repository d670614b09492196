// A GL 2D texture: RGBA8 images, or float targets for render passes.
#pragma once

#include <cstdint>

namespace dl::gl {

enum class TextureFormat { Rgba8, Rgba16F, Rgba32F };
enum class Filter { Nearest, Linear };

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // (Re)creates the storage; `pixels` may be null. Rows start at the bottom, as GL reads them.
  void create(int width, int height, TextureFormat format, const void* pixels, Filter filter);
  // Replaces the whole image (same size and format as created).
  void upload(const void* pixels, int width, int height);
  void bind(int unit) const;

  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
};

}  // namespace dl::gl
