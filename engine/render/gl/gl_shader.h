// A linked GL shader program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace dl::gl {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; on failure returns false and `error` holds the driver's log,
  // prefixed with `name`.
  bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
             std::string& error);
  void use() const;
  bool valid() const { return program_ != 0; }

  void setInt(const char* name, int v);
  void setFloat(const char* name, float v);
  void setVec2(const char* name, float x, float y);
  void setVec4(const char* name, float x, float y, float z, float w);
  void setVec4Array(const char* name, const float* values, int count);
  void setMat4(const char* name, const float* columnMajor);

 private:
  int location(const char* name);

  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace dl::gl
