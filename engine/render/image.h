// An RGBA8 image in memory (rows top first), read from and written to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dl {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, top row first

  std::uint8_t* at(int x, int y) {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  // A w x h image of one colour.
  static Image filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
};

// Reads a PNG (or any format stb_image knows); on failure `error` names the file and why.
bool loadImageFile(const std::string& path, Image& out, std::string& error);
// Writes a PNG; on failure `error` names the file.
bool savePng(const std::string& path, const Image& image, std::string& error);

}  // namespace dl
