/*
 * Owns a vertex array and a growing buffer, and draws triangles from them. create() fixes the
 * layout once, upload() refills the buffer and drawTriangles() counts each call in the shared
 * statistics.
 */
#include "engine/render/gl/gl_vertex_stream.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace dl::gl {

DrawStats& drawStats() {
  static DrawStats stats;
  return stats;
}

VertexStream::~VertexStream() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

void VertexStream::create(const std::vector<VertexAttribute>& layout) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  int stride = 0;
  // The full stride is needed before the first pointer is set: components 3, 2, 4 make 36 bytes,
  // at offsets 0, 12 and 20.
  for (const auto& a : layout) stride += a.components;
  std::uintptr_t offset = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    GLuint index = static_cast<GLuint>(i);
    glEnableVertexAttribArray(index);
    // The vertex array remembers the buffer bound now, so drawing later needs only the vertex
    // array.
    glVertexAttribPointer(index, layout[i].components, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<std::uintptr_t>(layout[i].components) * sizeof(float);
  }
  glBindVertexArray(0);
}

void VertexStream::upload(const float* data, std::size_t floatCount) {
  const std::size_t bytes = floatCount * sizeof(float);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Growth takes twice the need: 1000 bytes reserve 2000, and later uploads up to that size reuse
  // the storage.
  if (bytes > capacityBytes_) {
    capacityBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void VertexStream::drawTriangles(int firstVertex, int vertexCount) const {
  if (vertexCount <= 0) return;
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
  ++drawStats().drawCalls;
}

}  // namespace dl::gl
