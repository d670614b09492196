// A vertex array with one buffer refilled every frame (sprites, lines, full-screen passes).
#pragma once

#include <cstddef>
#include <vector>

namespace dl::gl {

struct VertexAttribute {
  int components;  // floats per vertex
};

class VertexStream {
 public:
  VertexStream() = default;
  ~VertexStream();
  VertexStream(const VertexStream&) = delete;
  VertexStream& operator=(const VertexStream&) = delete;

  // Float attributes, interleaved in the order given, at locations 0, 1, 2...
  void create(const std::vector<VertexAttribute>& layout);
  // Replaces the buffer's contents with `floatCount` floats.
  void upload(const float* data, std::size_t floatCount);
  // One draw call of triangles.
  void drawTriangles(int firstVertex, int vertexCount) const;

 private:
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacityBytes_ = 0;
};

// Counts the draw calls issued since the last reset (for the benchmark and tests).
struct DrawStats {
  int drawCalls = 0;
};
DrawStats& drawStats();

}  // namespace dl::gl
