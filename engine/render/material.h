// Material: which sprite shader draws a sprite and the float properties it reads.
// A sprite drawer owns its own instance, so changing one drawer's "_Fade" never touches
// another's. Materials with equal values batch together.
#pragma once

#include <map>
#include <string>

namespace dl {

enum class MaterialShader { Sprite, Dissolve };

class Material {
 public:
  static constexpr const char* kAssetKind = "material";

  Material() = default;
  explicit Material(MaterialShader shader);
  // The dissolve: "_Fade" 1 shows the whole sprite, 0 shows nothing, with a glowing
  // noise edge between; "_EdgeWidth", "_NoiseScale" and "_EdgeGlow" shape the edge.
  static Material dissolve();

  MaterialShader shader() const { return shader_; }
  // The value, or `fallback` if the material has no such property.
  float getFloat(const std::string& name, float fallback = 0) const;
  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

  friend bool operator==(const Material&, const Material&) = default;

 private:
  MaterialShader shader_ = MaterialShader::Sprite;
  std::map<std::string, float> floats_;
};

}  // namespace dl
