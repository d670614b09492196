/*
 * Builds materials with preset properties and looks properties up by name.
 */
#include "engine/render/material.h"

namespace dl {

Material::Material(MaterialShader shader) : shader_(shader) {}

Material Material::dissolve() {
  Material m(MaterialShader::Dissolve);
  m.setFloat("_Fade", 1);
  m.setFloat("_EdgeWidth", 0.08f);
  m.setFloat("_NoiseScale", 12);
  m.setFloat("_EdgeGlow", 3);
  return m;
}

float Material::getFloat(const std::string& name, float fallback) const {
  // find, unlike operator[], adds no entry for a missing name; an added one would make equal
  // materials compare unequal.
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace dl
